#pragma once
// Rewriting regions of a file where they stand, the bytes between them untouched.

#include <cstdint>
#include <string_view>

#include "platform/file_fault.h"
#include "platform/owned_file.h"

namespace platform {

// Writes head at offset 0 over exactly head.size() old bytes and tail at tail_offset: over old
// bytes, or at size to append it. On any failure puts the old bytes and size back and says
// why. The regions are two writes: a kill between them leaves the new head with the old tail,
// the bytes between untouched either way.
FileFault rewrite_regions_in_place(NativeFile file, std::int64_t size, std::string_view head,
                                   std::int64_t tail_offset, std::string_view tail);

}  // namespace platform
