#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/injected_faults.h"
#include "platform/rename.h"

namespace platform {
namespace {

int rename_refusing_existing(const std::string& from, const std::string& to) {
  if (const int error = injected_error(Step::rename_no_replace)) {
    errno = error;
    return -1;
  }
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int second_name(const std::string& from, const std::string& to) {
  if (const int error = injected_error(Step::link)) {
    errno = error;
    return -1;
  }
  return link(from.c_str(), to.c_str());
}

// The answers of a file system that lacks the call, as against one that refused this rename.
bool call_missing(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

}  // namespace

bool rename_no_replace(const std::string& from, const std::string& to) {
  if (rename_refusing_existing(from, to) == 0) return true;
  if (!call_missing(errno)) return false;
  // File systems without RENAME_NOREPLACE: link refuses an existing name just as well.
  if (second_name(from, to) == 0) {
    if (unlink(from.c_str()) != 0) {
      unlink(to.c_str());
      return false;
    }
    return true;
  }
  // Nor hard links (FAT and exFAT through FUSE give EPERM): a plain rename once the name is
  // seen to be free. A file that another program makes under the new name between the look
  // and the rename is replaced; nothing better is left on such a file system.
  if (errno != EPERM && !call_missing(errno)) return false;
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0 || errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
