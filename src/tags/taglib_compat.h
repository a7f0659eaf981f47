#pragma once
// The one place where TagLib 1.x and 2.x differ in what our code names. Debian 12 has
// TagLib 1.13, Debian 13 has 2.0: both must build.

#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/taglib.h>

#include <cstddef>
#include <memory>

namespace tags {

// TagLib 2 made IOStream's positions 64-bit on every platform and its lengths size_t; an
// override must spell each parameter as the version it builds against declares it.
#if TAGLIB_MAJOR_VERSION >= 2
using StreamOffset = TagLib::offset_t;  // seek, tell, length, truncate
using StreamStart = TagLib::offset_t;   // where insert and removeBlock begin
using StreamLength = std::size_t;       // readBlock, and what insert and removeBlock span
#else
using StreamOffset = long;
using StreamStart = unsigned long;
using StreamLength = unsigned long;
#endif

// An MPEG file over a stream the caller keeps, audio properties not read. TagLib 2
// deprecates the constructor that takes a frame factory, the only one 1.13 has for a stream.
inline std::unique_ptr<TagLib::MPEG::File> mpeg_file_on_stream(TagLib::IOStream* stream) {
#if TAGLIB_MAJOR_VERSION >= 2
  return std::make_unique<TagLib::MPEG::File>(stream, false);
#else
  return std::make_unique<TagLib::MPEG::File>(stream, TagLib::ID3v2::FrameFactory::instance(), false);
#endif
}

}  // namespace tags
