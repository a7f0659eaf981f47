/*
 * Opens a path read-only and then checks the descriptor with fstat, so type and size belong to the
 * file actually opened, even if the path is renamed meanwhile.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/whole_file.h"

namespace platform {

OwnedFile open_for_reading(const std::string& path, std::int64_t* size, FileFault* why) {
  const auto refuse = [why](FileFault fault) {
    if (why) *why = fault;
    return OwnedFile();
  };
  // O_NONBLOCK so that opening a FIFO cannot hang; it is refused just after.
  OwnedFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) {
    if (errno == ENOENT || errno == ENOTDIR) return refuse(FileFault::missing);
    return refuse(errno == EACCES || errno == EPERM ? FileFault::no_permission : FileFault::io_error);
  }
  struct stat st {};
  if (fstat(file.get(), &st) != 0) return refuse(FileFault::io_error);
  if (!S_ISREG(st.st_mode)) return refuse(FileFault::not_regular);
  // The other status flags are read back and kept; only O_NONBLOCK goes, as it served the open
  // alone.
  fcntl(file.get(), F_SETFL, fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  *size = st.st_size;
  return file;
}

}  // namespace platform
