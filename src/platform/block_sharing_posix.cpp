#include "platform/block_sharing_posix.h"

#include <cerrno>
#include <string>

#include "platform/file_io.h"
#include "platform/replacement_writer.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

// Appends the bytes [from, to) of in to data; false when they cannot all be read.
bool append_bytes(int in, std::int64_t from, std::int64_t to, std::string& data) {
  const std::size_t at = data.size();
  const auto size = static_cast<std::size_t>(to - from);
  data.resize(at + size);
  const ReadResult got = read_some(in, data.data() + at, size, from);
  if (got.size == size) return true;
  if (!got.error) errno = EIO;  // shorter than it was a moment ago
  return false;
}

}  // namespace

bool write_sharing_blocks(int in, const NewContent& content, int out, std::int64_t block, std::int64_t& shared_bytes) {
  shared_bytes = 0;
  const std::int64_t from = content.keep_begin, to = content.keep_end;
  const auto head_size = static_cast<std::int64_t>(content.head.size());
  const std::int64_t tail_offset = head_size + (to - from);
  const auto copy_all = [&] {
    return write_all(out, content.head, 0) && copy_range(in, from, to, out, head_size) &&
           write_all(out, content.tail, tail_offset);
  };
  if (block <= 0 || (head_size - from) % block != 0) return copy_all();
  const std::int64_t first = (from + block - 1) / block * block;
  const std::int64_t last = to / block * block;
  if (last <= first) return copy_all();
  std::string front(content.head);
  if (!append_bytes(in, from, first, front) || !write_all(out, front, 0)) return false;
  const std::int64_t out_first = head_size + (first - from);
  if (system_calls().clone_range(in, first, last - first, out, out_first) != 0)
    return copy_range(in, first, to, out, out_first) && write_all(out, content.tail, tail_offset);
  shared_bytes = last - first;
  std::string back;
  if (!append_bytes(in, last, to, back)) return false;
  back += content.tail;
  // The file gets its whole size first, so that the last write is not one past its end: XFS
  // reserves room past the end of a file that grows by writes, which the one flush then
  // allocates for every file still open.
  const std::int64_t back_offset = out_first + (last - first);
  return truncate_to(out, back_offset + static_cast<std::int64_t>(back.size())) && write_all(out, back, back_offset);
}

}  // namespace platform
