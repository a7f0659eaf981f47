#pragma once
// Rewriting the tags of a file where they stand, the audio between them untouched.

#include <cstdint>
#include <string_view>

namespace taglib {

// Writes head at offset 0 over exactly head.size() old bytes (the old ID3v2 region) and tail
// at tail_offset: over the old ID3v1 tag, or at size to append one. On any failure puts the
// old bytes and size back and returns false. The regions are two writes: a kill between
// them leaves the new ID3v2 tag with the old ID3v1 tag, the audio untouched either way.
bool rewrite_in_place(int fd, std::int64_t size, std::string_view head, std::int64_t tail_offset,
                      std::string_view tail);

}  // namespace taglib
