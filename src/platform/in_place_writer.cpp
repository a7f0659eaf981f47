#include "platform/in_place_writer.h"

#include <string>

#include "platform/file_io.h"

namespace platform {

// No sync here: a kill cannot lose what a write handed to the kernel, the bytes between the
// regions are never touched, and a sync per file would cost more than the writing itself. A
// batch of writes (tags::WriteGroup) flushes these files with its new files, in one flush.
FileFault rewrite_regions_in_place(NativeFile file, std::int64_t size, std::string_view head,
                                   std::int64_t tail_offset, std::string_view tail) {
  const bool appends = !tail.empty() && tail_offset == size;
  std::string old_head(head.size(), '\0');
  std::string old_tail(appends ? 0 : tail.size(), '\0');
  if (!read_exact(file, old_head, 0) || !read_exact(file, old_tail, tail_offset)) return FileFault::io_error;

  // Appending is the one write that needs new space: done first, a full disk changes nothing.
  if (appends && !write_all(file, tail, tail_offset)) {
    const FileFault fault = last_io_fault();
    truncate_to(file, size);
    return fault;
  }
  // A region that holds the new bytes already is left alone: fewer bytes written, and when
  // only one region changes there is no moment with one new and the other old.
  const bool head_done = head == old_head || write_all(file, head, 0);
  if (head_done && (appends || tail == old_tail || write_all(file, tail, tail_offset))) return FileFault::none;

  const FileFault fault = last_io_fault();
  write_all(file, old_head, 0);
  if (appends) {
    truncate_to(file, size);
  } else {
    write_all(file, old_tail, tail_offset);
  }
  return fault;
}

}  // namespace platform
