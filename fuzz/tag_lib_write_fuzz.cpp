// tag_lib_write over files of any bytes. A refused write leaves the file as it was; a write
// leaves the new ID3v2 tag, then the original's bytes from its first audio frame (and maybe
// some before it) to its ID3v1 tag, then the new ID3v1 tag. Nothing else stays in the folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfilestream.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sjis/encoding.h"
#include "support/files.h"
#include "support/tag_bytes.h"
#include "tags/tag_lib.h"
#include "tags/taglib_compat.h"

namespace {

// 表の歌ソ: two characters whose second byte is 0x5C.
constexpr std::string_view title_sjis = "\x95\x5c\x82\xcc\x89\xcc\x83\x5c";
constexpr std::string_view artist_sjis = "\x82\x60\x82\x61\x82\x62\x83\x6f\x83\x93\x83\x68";  // ＡＢＣバンド
constexpr std::string_view album_sjis = "\x83\x41\x83\x8b\x83\x6f\x83\x80 \xb1\xd9\xca\xde\xd1";  // アルバム ｱﾙﾊﾞﾑ

tags::TagInfo record() {
  return testing_support::make_record({.title = title_sjis, .artist = artist_sjis, .album = album_sjis, .year = "2024",
                                       .comment = "Track03", .genre_number = 146, .genre_name = "Jpop"});
}

// TagLib reports every oddity of a hostile file on stderr; the fuzzer's log needs none of it.
class Quiet : public TagLib::DebugListener {
 public:
  void printMessage(const TagLib::String&) override {}
};
Quiet quiet;

// The lowest free descriptor: the same after a write as before, or the write leaked one.
int lowest_free_fd() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return fd;
}

struct Original {
  long first_frame = -1;  // where TagLib finds the first MPEG frame, -1 without one
  bool has_id3v1 = false;
};

// The original as the tag library sees it, read through TagLib without any chance to write.
Original inspect(const std::string& path) {
  TagLib::FileStream stream(path.c_str(), true);
  const auto file = tags::mpeg_file_on_stream(&stream);
  Original original;
  if (!file->isValid()) return original;
  original.first_frame = file->firstFrameOffset();
  original.has_id3v1 = file->hasID3v1Tag();
  return original;
}

std::size_t id3v2_size(std::string_view bytes) { return testing_support::id3v2_tag_size(bytes); }

std::size_t entries(const std::string& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TagLib::setDebugListener(&quiet);
  // A write that grows the tag syncs a new file; on a disk that costs milliseconds, on tmpfs
  // nothing. A TMPDIR that the user set is kept.
  struct stat shm {};
  if (stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  const testing_support::TempDir dir;
  const std::string path = dir / "x.mp3";
  testing_support::write_file(path, original);
  const Original seen = inspect(path);

  const tags::TagInfo info = record();
  const int fd_before = lowest_free_fd();
  const int result = tags::tag_lib_write(path.c_str(), &info, 1, 1);
  FUZZ_CHECK(lowest_free_fd() == fd_before);
  FUZZ_CHECK(entries(dir.path()) == 1);
  const std::string written = testing_support::read_file(path);

  if (result == 0) {
    FUZZ_CHECK(written == original);
    return 0;
  }

  // A file without audio is never written.
  FUZZ_CHECK(seen.first_frame >= 0);
  FUZZ_CHECK(written.size() >= 10 + 128);
  FUZZ_CHECK(written.starts_with("ID3\x03"));
  const std::size_t head = id3v2_size(written);
  FUZZ_CHECK(head <= written.size() - 128);
  const std::string_view id3v1 = std::string_view(written).substr(written.size() - 128);
  FUZZ_CHECK(id3v1.starts_with("TAG"));
  // The Shift-JIS title as it stands, its field filled up with NULs.
  FUZZ_CHECK(id3v1.substr(3, 30) == std::string(title_sjis) + std::string(30 - title_sjis.size(), '\0'));

  // Between the tags: a tail of the original up to its ID3v1 tag that holds all of its audio.
  // Only a tag that starts the file is replaced, so without one nothing may be missing.
  const std::string_view middle = std::string_view(written).substr(head, written.size() - 128 - head);
  const std::size_t audio_end = seen.has_id3v1 ? original.size() - 128 : original.size();
  FUZZ_CHECK(middle.size() <= audio_end);
  const std::size_t kept_from = audio_end - middle.size();
  FUZZ_CHECK(std::string_view(original).substr(kept_from, middle.size()) == middle);
  FUZZ_CHECK(kept_from <= static_cast<std::size_t>(seen.first_frame));
  if (!original.starts_with("ID3")) FUZZ_CHECK(kept_from == 0);

  // The new tag reads back.
  TagLib::FileStream stream(path.c_str(), true);
  const auto file = tags::mpeg_file_on_stream(&stream);
  FUZZ_CHECK(file->isValid() && file->hasID3v2Tag());
  FUZZ_CHECK(file->ID3v2Tag()->title().to8Bit(true) == sjis::to_utf8(title_sjis).value());
  return 0;
}
