#include "tags/mp3_file.h"

#include <taglib/id3v2extendedheader.h>
#include <taglib/id3v2footer.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2tag.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2synchdata.h>

#include <algorithm>

#include "tags/taglib_compat.h"

namespace tags {

Mp3File::Mp3File(platform::NativeFile file, std::int64_t size)
    : stream_(file, size),
      // Audio properties are not read: they would scan backwards from the end for the last frame.
      file_(mpeg_file_on_stream(&stream_)) {}

Mp3File::~Mp3File() = default;

std::optional<Mp3Layout> Mp3File::layout() {
  if (!file_->isValid()) return std::nullopt;
  Mp3Layout layout;
  layout.size = file_->length();
  if (file_->hasID3v2Tag()) {
    // TagLib also finds a tag after leading junk; only a tag at the start is ours to replace.
    file_->seek(0);
    if (file_->readBlock(3) != TagLib::ID3v2::Header::fileIdentifier()) return std::nullopt;
    const TagLib::ID3v2::Header& header = *file_->ID3v2Tag()->header();
    // An ID3v2.3 extended header's size leaves out its own four bytes; TagLib reads it as
    // ID3v2.4's, starts four bytes early and finds no frames: a tag rewritten from that would
    // lose every frame we do not own. Refused until we read such frames ourselves.
    if (header.majorVersion() == 3 && header.extendedHeader()) return std::nullopt;
    layout.id3v2_size = header.completeTagSize();
  }
  layout.has_id3v1 = file_->hasID3v1Tag() && layout.size >= 128;
  if (layout.kept_begin() > layout.kept_end()) return std::nullopt;

  // TagLib writes tags into any file at all; a real frame (whose successor checks out too)
  // is what makes it an MP3 file. It must lie in the part that stays.
  const std::int64_t frame = file_->firstFrameOffset();
  if (frame < 0 || frame < layout.kept_begin() || frame + 4 > layout.kept_end()) return std::nullopt;
  return layout;
}

bool Mp3File::tags_unchanged(const Mp3Layout& layout) {
  const std::int64_t front = std::max<std::int64_t>(layout.kept_begin(), std::min<std::int64_t>(10, layout.size));
  const std::int64_t back = std::min<std::int64_t>(128, layout.size);
  return stream_.reads_as_served(0, front) && stream_.reads_as_served(layout.size - back, back);
}

TagLib::ID3v2::Tag* Mp3File::id3v2_tag() {
  if (!file_->hasID3v2Tag()) return nullptr;
  return file_->ID3v2Tag();
}

std::optional<std::vector<std::string>> Mp3File::id3v2_frames_read() {
  std::vector<std::string> frames;
  TagLib::ID3v2::Tag* tag = id3v2_tag();
  if (tag == nullptr) return frames;
  const TagLib::ID3v2::Header& header = *tag->header();
  // The frames' bytes as TagLib had them: after the tag's header, resynchronised (2.3 and
  // earlier unsynchronise the whole tag), past an extended header, without a footer.
  file_->seek(static_cast<StreamOffset>(TagLib::ID3v2::Header::size()));
  TagLib::ByteVector data = file_->readBlock(header.tagSize());
  if (data.size() != header.tagSize()) return std::nullopt;
  if (header.unsynchronisation() && header.majorVersion() <= 3) data = TagLib::ID3v2::SynchData::decode(data);
  std::size_t position = 0, end = data.size();
  if (header.extendedHeader()) {
    TagLib::ID3v2::ExtendedHeader extended;
    extended.setData(data);
    if (extended.size() <= data.size()) position += extended.size();
  }
  if (header.footerPresent() && TagLib::ID3v2::Footer::size() <= end) end -= TagLib::ID3v2::Footer::size();
  // Each frame TagLib kept, with its header, in the order read.
  const std::size_t frame_header = header.majorVersion() < 3 ? 6 : 10;  // ID3v2.2's are shorter
  for (const TagLib::ID3v2::Frame* frame : tag->frameList()) {
    const std::size_t length = frame_header + frame->size();
    if (length > data.size() - std::min<std::size_t>(position, data.size())) return std::nullopt;
    frames.emplace_back(data.data() + position, length);
    position += length;
  }
  // Read to the end if too little was left for a frame, or padding began there.
  if (position + TagLib::ID3v2::Header::size() >= end || data[static_cast<unsigned int>(position)] == '\0') return frames;
  return std::nullopt;
}

}  // namespace tags
