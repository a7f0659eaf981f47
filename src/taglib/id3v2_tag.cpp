/*
 * Sizes a new ID3v2.3 tag and builds it: the caller's frames go behind a header, and zeros fill
 * the rest of the requested size.
 */
#include "taglib/id3v2_tag.h"

#include <taglib/id3v2header.h>

namespace taglib {
namespace {

constexpr std::size_t min_padding = 2048;
constexpr std::size_t granule = 4096;
constexpr std::size_t max_tag_data = (std::size_t{1} << 28) - 1;  // four synchsafe bytes

}  // namespace

std::size_t new_tag_size(std::size_t frames_size) {
  const std::size_t least = TagLib::ID3v2::Header::size() + frames_size + min_padding;
  // 2038 bytes of frames make exactly 4096 and stay there; 2039 make 4097 and give 8192.
  return (least + granule - 1) / granule * granule;
}

std::optional<std::string> render_id3v2_tag(std::string_view frames, std::size_t total_size) {
  const std::size_t header_size = TagLib::ID3v2::Header::size();
  // The first test also keeps the subtraction from wrapping below zero.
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

}  // namespace taglib
