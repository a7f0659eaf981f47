/*
 * Moves bytes at explicit offsets, so a descriptor's own position is neither used nor moved.
 * read_some serves both read_exact and the buffered copy, whose writing goes through write_all.
 * copy_range lets the kernel copy first and turns to the buffer only when the kernel cannot. A
 * failure leaves its reason in errno, which last_io_fault translates, so it has to be asked before
 * another call overwrites errno.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/file_fault.h"
#include "platform/file_io.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 20;
constexpr std::size_t kernel_step = std::size_t{1} << 30;

bool copy_through_buffer(int in, std::int64_t from, std::int64_t to, int out, std::int64_t out_offset) {
  // Needs from < to, which copy_range's loop ensures: a negative difference would turn into a huge
  // size_t.
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer_size)));
  while (from < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer.size()));
    const ReadResult got = read_some(in, buffer.data(), want, from);
    // A short read that got some bytes is still written; the next pass then meets the end or the
    // error with size 0.
    if (got.size == 0) {
      if (!got.error) errno = EIO;  // the file ended before the part to copy did
      return false;
    }
    if (!write_all(out, std::string_view(buffer.data(), got.size), out_offset)) return false;
    from += static_cast<std::int64_t>(got.size);
    out_offset += static_cast<std::int64_t>(got.size);
  }
  return true;
}

}  // namespace

ReadResult read_some(NativeFile fd, char* data, std::size_t size, std::int64_t offset) {
  ReadResult result;
  while (result.size < size) {
    const ssize_t got =
        system_calls().pread(fd, data + result.size, size - result.size, offset + static_cast<std::int64_t>(result.size));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result.error = true;
    // A 0 is the end of the file and leaves error false; bytes read before an error still count in
    // size.
    if (got <= 0) break;
    result.size += static_cast<std::size_t>(got);
  }
  return result;
}

bool read_exact(NativeFile fd, std::string& data, std::int64_t offset) {
  const ReadResult got = read_some(fd, data.data(), data.size(), offset);
  if (got.size == data.size()) return true;
  if (!got.error) errno = EIO;  // shorter than it was a moment ago
  return false;
}

bool write_all(NativeFile fd, std::string_view data, std::int64_t offset) {
  while (!data.empty()) {
    const ssize_t put = pwrite(fd, data.data(), data.size(), offset);
    if (put < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is set here; last_io_fault then says disk_full
    // instead of judging a stale value.
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(put));
    offset += put;
  }
  return true;
}

bool copy_range(NativeFile in, std::int64_t from, std::int64_t to, NativeFile out, std::int64_t out_offset) {
  // The kernel advances both positions itself, so the fallback resumes where it stopped: if the
  // first 1 GiB step succeeds and the second is refused, the buffer starts at from + 1 GiB.
  loff_t in_pos = from;
  loff_t out_pos = out_offset;
  while (in_pos < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - in_pos, kernel_step));
    const ssize_t copied = system_calls().copy_file_range(in, &in_pos, out, &out_pos, want);
    if (copied > 0) continue;
    if (copied < 0 && errno == EINTR) continue;
    if (copied == 0) {
      errno = EIO;  // the source ended early
      return false;
    }
    // File systems or kernels that cannot copy between these two files.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
      return copy_through_buffer(in, in_pos, to, out, out_pos);
    return false;
  }
  return true;
}

bool truncate_to(NativeFile fd, std::int64_t size) {
  while (ftruncate(fd, size) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

FileFault last_io_fault() {
  // A used-up quota (EDQUOT) and a file size limit (EFBIG) count as a full disk too.
  return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? FileFault::disk_full : FileFault::io_error;
}

}  // namespace platform
