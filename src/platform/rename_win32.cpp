#include <windows.h>

#include "platform/rename.h"

namespace platform {

bool rename_no_replace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), 0) != 0;  // without MOVEFILE_REPLACE_EXISTING
}

}  // namespace platform
