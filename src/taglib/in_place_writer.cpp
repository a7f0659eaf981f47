#include "taglib/in_place_writer.h"

#include <unistd.h>

#include <string>

#include "taglib/file_io.h"

namespace taglib {

// No sync here: a kill cannot lose what write() handed to the kernel, the audio is never
// touched, and a sync per file would cost more than the writing itself.
bool rewrite_in_place(int fd, std::int64_t size, std::string_view head, std::int64_t tail_offset,
                      std::string_view tail) {
  const bool appends = !tail.empty() && tail_offset == size;
  std::string old_head(head.size(), '\0');
  std::string old_tail(appends ? 0 : tail.size(), '\0');
  if (!read_exact(fd, old_head, 0) || !read_exact(fd, old_tail, tail_offset)) return false;

  // Appending is the one write that needs new space: done first, a full disk changes nothing.
  if (appends && !write_all(fd, tail, tail_offset)) {
    (void)!ftruncate(fd, size);
    return false;
  }
  // A region that holds the new bytes already is left alone: fewer bytes written, and when
  // only one tag changes there is no moment with one tag new and the other old.
  const bool head_done = head == old_head || write_all(fd, head, 0);
  if (head_done && (appends || tail == old_tail || write_all(fd, tail, tail_offset))) return true;

  write_all(fd, old_head, 0);
  if (appends) {
    (void)!ftruncate(fd, size);
  } else {
    write_all(fd, old_tail, tail_offset);
  }
  return false;
}

}  // namespace taglib
