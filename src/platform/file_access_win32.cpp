#include <windows.h>

#include "platform/file_access.h"
#include "platform/utf16_win32.h"

namespace platform {

// The read-only attribute is the test, not what an open would be granted: under Wine, as on a
// share with loose rights, a file carrying it can still be opened for writing.
FileFault access_fault(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED ? FileFault::no_permission : FileFault::missing;
  }
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return FileFault::not_regular;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return FileFault::read_only;
  return FileFault::none;
}

// The read-only attribute of a folder means nothing to its files, and its rights are known only
// by trying.
FileFault folder_fault(const std::string&) { return FileFault::none; }

}  // namespace platform
