#pragma once
// What TagLib finds in an MP3 file: where its tags lie and whether it holds audio at all.

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/owned_file.h"
#include "tags/read_only_stream.h"

namespace tags {

// The file as three parts: the ID3v2 region at its start, the bytes that stay (the audio,
// with anything else we do not own), and the ID3v1 tag at its end.
struct Mp3Layout {
  std::int64_t size = 0;
  std::int64_t id3v2_size = 0;  // 0 without a tag; with it, its padding and any duplicates
  bool has_id3v1 = false;       // the last 128 bytes
  std::int64_t kept_begin() const { return id3v2_size; }
  std::int64_t kept_end() const { return has_id3v1 ? size - 128 : size; }
};

// Reads through a stream that cannot write, so TagLib never changes the file.
class Mp3File {
 public:
  Mp3File(platform::NativeFile file, std::int64_t size);  // file stays the caller's
  ~Mp3File();
  Mp3File(const Mp3File&) = delete;
  Mp3File& operator=(const Mp3File&) = delete;

  // nullopt when the file holds no MPEG audio frame after its ID3v2 tag, or its layout is
  // one we do not rewrite (an ID3v2 tag that does not start the file, tags that overlap).
  std::optional<Mp3Layout> layout();
  // The file's ID3v2 tag, or nullptr. Changing it changes nothing on disk.
  TagLib::ID3v2::Tag* id3v2_tag();
  // The bytes of each frame TagLib read from the ID3v2 tag, header and all, in the order of its
  // frameList() (none without a tag). nullopt when TagLib did not read every frame: it stops at
  // the first one it cannot make (an ID that is none, a size of 0 or past the tag) and keeps
  // what came before, and a tag rewritten from that would lose the frame and all after it.
  // Asked before the tag is changed.
  std::optional<std::vector<std::string>> id3v2_frames_read();
  // Whether the parts of the file that layout and the tags were read from (the ID3v2 region, or
  // the first bytes where a tag would begin, and the last 128 bytes) still hold what they held
  // then. What lies between is the caller's to read again.
  bool tags_unchanged(const Mp3Layout& layout);
  // Whether a read failed so far: then neither the layout nor the tag can be trusted.
  bool read_failed() const { return stream_.read_failed(); }

 private:
  ReadOnlyStream stream_;
  std::unique_ptr<TagLib::MPEG::File> file_;
};

}  // namespace tags
