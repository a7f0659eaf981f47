/*
 * Sizes a new ID3v2.3 tag to end at a given position within a block, and renders one padded with
 * zeros.
 */
#include "tags/id3v2_tag.h"

#include <taglib/id3v2header.h>

namespace tags {
namespace {

constexpr std::size_t min_padding = 2048;
constexpr std::size_t max_tag_data = (std::size_t{1} << 28) - 1;  // four synchsafe bytes

}  // namespace

std::size_t new_tag_size(std::size_t frames_size, std::int64_t audio_offset, std::size_t block_size) {
  const std::size_t least = TagLib::ID3v2::Header::size() + frames_size + min_padding;
  // Without a usable block size or offset, the result is whole 4 KiB.
  if (block_size == 0 || audio_offset < 0) block_size = 4096, audio_offset = 0;
  const std::size_t within = static_cast<std::size_t>(audio_offset) % block_size;
  // With 300 bytes of frames, offset 5000 and blocks of 4096, least is 2358 and within 904; 2642
  // are added, giving 5000. Adding block_size first keeps the subtraction from wrapping.
  return least + (within + block_size - least % block_size) % block_size;
}

std::optional<std::string> render_id3v2_tag(std::string_view frames, std::size_t total_size) {
  const std::size_t header_size = TagLib::ID3v2::Header::size();
  // Too small a total_size returns before the subtraction could wrap.
  if (total_size < header_size + frames.size() || total_size - header_size > max_tag_data) return std::nullopt;
  TagLib::ID3v2::Header header;
  header.setMajorVersion(3);
  header.setTagSize(static_cast<unsigned int>(total_size - header_size));
  const TagLib::ByteVector rendered = header.render();
  std::string tag(rendered.data(), rendered.size());
  tag.append(frames);
  tag.resize(total_size, '\0');
  return tag;
}

}  // namespace tags
