#include <windows.h>

#include "platform/file_access.h"
#include "platform/utf16_win32.h"

namespace platform {

// The read-only attribute is the test, not what an open would be granted: under Wine, as on a
// share with loose rights, a file carrying it can still be opened for writing.
bool can_read_write(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data)) return false;
  constexpr DWORD not_a_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  return (data.dwFileAttributes & (not_a_file | FILE_ATTRIBUTE_READONLY)) == 0;
}

}  // namespace platform
