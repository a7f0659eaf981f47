#pragma once
// Whole reads, writes and copies at given offsets, that report every shortfall.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace taglib {

// Reads up to data.size() bytes at offset into data; how many it got before the end of the
// file or an error.
std::size_t read_some(int fd, std::string& data, std::int64_t offset);
std::size_t read_some(int fd, char* data, std::size_t size, std::int64_t offset);
// Reads data.size() bytes at offset into data; false when the file ends first or on error.
bool read_exact(int fd, std::string& data, std::int64_t offset);
// Writes all of data at offset; false on any error (a full disk, a file size limit, I/O).
bool write_all(int fd, std::string_view data, std::int64_t offset);
// Copies the bytes [from, to) of in to out at out_offset, in the kernel where it can
// (copy_file_range), else through a 1 MiB buffer: never the whole file in memory.
bool copy_range(int in, std::int64_t from, std::int64_t to, int out, std::int64_t out_offset);

}  // namespace taglib
