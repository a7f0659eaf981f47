#pragma once
// The one place where TagLib 1.x and 2.x differ in what our code names. Debian 12 has
// TagLib 1.13, Debian 13 has 2.0: both must build.

#include <taglib/taglib.h>

#include <cstddef>

namespace taglib {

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

}  // namespace taglib
