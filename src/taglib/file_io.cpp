/*
 * Positioned file I/O that carries on after short transfers and interrupted calls. Every call
 * names its offset, so the descriptors' own file positions are neither used nor moved. copy_range
 * lets the kernel do the work and hands the remainder to the buffered loop when the kernel
 * refuses.
 */
#include "taglib/file_io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace taglib {
namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 20;
constexpr std::size_t kernel_step = std::size_t{1} << 30;

bool copy_through_buffer(int in, std::int64_t from, std::int64_t to, int out, std::int64_t out_offset) {
  // The buffer is no larger than the range: 10 bytes take a 10-byte buffer, 2.5 MiB go in passes
  // of 1, 1 and 0.5 MiB.
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer_size)));
  while (from < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - from, buffer.size()));
    const ssize_t got = pread(in, buffer.data(), want, from);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the source ended before to, which is a failure here because the whole range was
    // promised.
    if (got <= 0) return false;
    if (!write_all(out, std::string_view(buffer.data(), static_cast<std::size_t>(got)), out_offset)) return false;
    from += got;
    out_offset += got;
  }
  return true;
}

}  // namespace

std::size_t read_some(int fd, char* data, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, data + done, size - done, offset + static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // End of file and a read error both end the loop, so the caller sees only a short count.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t read_some(int fd, std::string& data, std::int64_t offset) {
  return read_some(fd, data.data(), data.size(), offset);
}

bool read_exact(int fd, std::string& data, std::int64_t offset) { return read_some(fd, data, offset) == data.size(); }

bool write_all(int fd, std::string_view data, std::int64_t offset) {
  while (!data.empty()) {
    const ssize_t put = pwrite(fd, data.data(), data.size(), offset);
    if (put < 0 && errno == EINTR) continue;
    // A write that makes no progress counts as failure; retrying it could loop forever.
    if (put <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(put));
    offset += put;
  }
  return true;
}

bool copy_range(int in, std::int64_t from, std::int64_t to, int out, std::int64_t out_offset) {
  // copy_file_range advances both positions by what it copied, so the loop needs no arithmetic and
  // the fallback resumes at the first byte not yet copied.
  loff_t in_pos = from;
  loff_t out_pos = out_offset;
  while (in_pos < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - in_pos, kernel_step));
    const ssize_t copied = copy_file_range(in, &in_pos, out, &out_pos, want, 0);
    if (copied > 0) continue;
    if (copied < 0 && errno == EINTR) continue;
    if (copied == 0) return false;  // the source ended early
    // File systems or kernels that cannot copy between these two files.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
      return copy_through_buffer(in, in_pos, to, out, out_pos);
    return false;
  }
  return true;
}

}  // namespace taglib
