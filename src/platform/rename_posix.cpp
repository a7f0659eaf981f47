#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/rename.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

// The answers of a file system that lacks the call, as against one that refused this rename.
bool call_missing(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

FileFault fault_of_rename(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY: return FileFault::name_exists;
    case ENOENT:
    case ENOTDIR: return FileFault::missing;
    case EACCES:
    case EPERM: return FileFault::folder_read_only;
    case EROFS: return FileFault::read_only;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return FileFault::bad_name;
    case ENOSPC:
    case EDQUOT: return FileFault::disk_full;
    case EBUSY:
    case ETXTBSY: return FileFault::in_use;
    default: return FileFault::io_error;
  }
}

}  // namespace

FileFault rename_no_replace(const std::string& from, const std::string& to) {
  if (system_calls().renameat2(from.c_str(), to.c_str(), RENAME_NOREPLACE) == 0) return FileFault::none;
  if (!call_missing(errno)) return fault_of_rename(errno);
  // File systems without RENAME_NOREPLACE: link refuses an existing name just as well.
  if (system_calls().link(from.c_str(), to.c_str()) == 0) {
    if (unlink(from.c_str()) != 0) {
      const int error = errno;
      unlink(to.c_str());
      return fault_of_rename(error);
    }
    return FileFault::none;
  }
  // Nor hard links (FAT and exFAT through FUSE give EPERM): a plain rename once the name is
  // seen to be free. A file that another program makes under the new name between the look
  // and the rename is replaced; nothing better is left on such a file system.
  if (errno != EPERM && !call_missing(errno)) return fault_of_rename(errno);
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return FileFault::name_exists;
  if (errno != ENOENT) return fault_of_rename(errno);
  return system_calls().renameat2(from.c_str(), to.c_str(), 0) == 0 ? FileFault::none : fault_of_rename(errno);
}

}  // namespace platform
