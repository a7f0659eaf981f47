#pragma once
// Whole reads, writes and copies at given offsets, that report every shortfall and tell the
// end of a file from an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/owned_file.h"

namespace platform {

struct ReadResult {
  std::size_t size = 0;  // bytes read before the end of the file or an error
  bool error = false;    // false: a short read met the end of the file
};

// Reads up to size bytes at offset.
ReadResult read_some(NativeFile file, char* data, std::size_t size, std::int64_t offset);
// Reads data.size() bytes at offset into data; false when the file ends first or on error.
bool read_exact(NativeFile file, std::string& data, std::int64_t offset);
// Writes all of data at offset; false on any error (a full disk, a file size limit, I/O).
bool write_all(NativeFile file, std::string_view data, std::int64_t offset);
// Copies the bytes [from, to) of in to out at out_offset, in the kernel where it can, else
// through a 1 MiB buffer: never the whole file in memory. false also when in ends early.
bool copy_range(NativeFile in, std::int64_t from, std::int64_t to, NativeFile out, std::int64_t out_offset);
// Cuts or extends the file to size bytes.
bool truncate_to(NativeFile file, std::int64_t size);

}  // namespace platform
