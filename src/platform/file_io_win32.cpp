/*
 * Reads and writes at offsets carried in an OVERLAPPED, so the file pointer does not decide where
 * bytes go. The handles must be opened for synchronous use, since a call that returns with its
 * work still pending is taken as a failure. Copies loop over read_some and write_all with one
 * buffer. Where a shortfall comes without a system error, a code is set by hand, so that
 * last_io_fault, called straight after, finds a reason that fits.
 */
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/file_fault.h"
#include "platform/file_io.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 20;
// ReadFile and WriteFile take a DWORD count.
constexpr std::size_t call_step = std::size_t{1} << 30;

// Splits the offset into two 32-bit halves: 5 GiB is 0x140000000, which gives Offset 0x40000000
// and OffsetHigh 1.
OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return where;
}

}  // namespace

ReadResult read_some(NativeFile file, char* data, std::size_t size, std::int64_t offset) {
  ReadResult result;
  while (result.size < size) {
    const std::size_t want = std::min(size - result.size, call_step);
    const std::int64_t pos = offset + static_cast<std::int64_t>(result.size);
    OVERLAPPED where = at(pos);
    DWORD got = 0;
    if (!system_calls().read_file(file, data + result.size, static_cast<DWORD>(want), &got, &where)) {
      // Reading at or past the end of a file is its end, not an error.
      if (GetLastError() != ERROR_HANDLE_EOF) result.error = true;
      break;
    }
    // Success with 0 bytes is the end of the file as well, and would otherwise repeat forever.
    if (got == 0) break;
    result.size += got;
  }
  return result;
}

bool read_exact(NativeFile file, std::string& data, std::int64_t offset) {
  const ReadResult got = read_some(file, data.data(), data.size(), offset);
  if (got.size == data.size()) return true;
  // A read that merely met the end leaves no fitting error; this code makes last_io_fault answer
  // io_error.
  if (!got.error) SetLastError(ERROR_IO_DEVICE);  // shorter than it was a moment ago
  return false;
}

bool write_all(NativeFile file, std::string_view data, std::int64_t offset) {
  while (!data.empty()) {
    const std::size_t want = std::min(data.size(), call_step);
    OVERLAPPED where = at(offset);
    DWORD put = 0;
    if (!WriteFile(file, data.data(), static_cast<DWORD>(want), &put, &where)) return false;
    // Without this a write that succeeds with 0 bytes would loop endlessly, as data never shrinks.
    if (put == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    data.remove_prefix(put);
    offset += put;
  }
  return true;
}

// Windows has no call that copies between two open files: through a buffer.
bool copy_range(NativeFile in, std::int64_t from, std::int64_t to, NativeFile out, std::int64_t out_offset) {
  // An empty range is a success. The test has to come before the buffer is sized, where a negative
  // difference would become a huge size_t.
  if (from >= to) return true;
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer_size)));
  while (from < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer.size()));
    const ReadResult got = read_some(in, buffer.data(), want, from);
    // Only a read without a single byte ends the copy early; a shorter one is written and the loop
    // goes on from there.
    if (got.size == 0) {
      if (!got.error) SetLastError(ERROR_IO_DEVICE);  // the file ended before the part to copy did
      return false;
    }
    if (!write_all(out, std::string_view(buffer.data(), got.size), out_offset)) return false;
    from += static_cast<std::int64_t>(got.size);
    out_offset += static_cast<std::int64_t>(got.size);
  }
  return true;
}

// Sets the end directly, with no need to move the file pointer there first.
bool truncate_to(NativeFile file, std::int64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

FileFault last_io_fault() {
  const DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_FILE_TOO_LARGE
             ? FileFault::disk_full
             : FileFault::io_error;
}

}  // namespace platform
