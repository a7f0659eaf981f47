/*
 * Tells whether a path names a regular file that may be both read and written; anything else, or a
 * failed lookup, gives false.
 */
#include "platform/file_access.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

bool can_read_write(const std::string& path) {
#ifdef _WIN32
  struct _stat64 st;
  if (_stat64(path.c_str(), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
  return _access(path.c_str(), 6) == 0;
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Tested apart from access, which grants root writing even without these bits.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return access(path.c_str(), R_OK | W_OK) == 0;
#endif
}

}  // namespace platform
