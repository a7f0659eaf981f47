#include <io.h>
#include <sys/stat.h>

#include "platform/file_access.h"

namespace platform {

bool can_read_write(const std::string& path) {
  struct _stat64 st;
  if (_stat64(path.c_str(), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
  return _access(path.c_str(), 6) == 0;
}

}  // namespace platform
