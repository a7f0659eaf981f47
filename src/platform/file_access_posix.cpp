/*
 * Each answer comes from stat or access and from the errno they leave, so it holds only for the
 * moment of asking.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/file_access.h"
#include "platform/path_rules.h"
#include "platform/writable_posix.h"

namespace platform {

FileFault access_fault(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileFault::missing : FileFault::no_permission;
  if (!S_ISREG(st.st_mode)) return FileFault::not_regular;
  if (!writable_regular(st)) return FileFault::read_only;
  if (access(path.c_str(), R_OK | W_OK) == 0) return FileFault::none;
  return errno == EROFS ? FileFault::read_only : FileFault::no_permission;
}

FileFault folder_fault(const std::string& path) {
  if (access(folder_of(path).c_str(), W_OK | X_OK) == 0) return FileFault::none;
  // Only a plain refusal counts: a folder that is missing (ENOENT) gives none here.
  return errno == EACCES || errno == EPERM || errno == EROFS ? FileFault::folder_read_only : FileFault::none;
}

}  // namespace platform
