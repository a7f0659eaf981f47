#include <unistd.h>

#include "platform/file_access.h"
#include "platform/writable_posix.h"

namespace platform {

bool can_read_write(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !writable_regular(st)) return false;
  return access(path.c_str(), R_OK | W_OK) == 0;
}

}  // namespace platform
