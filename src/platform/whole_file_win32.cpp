/*
 * Opens a UTF-8 path through the wide Win32 call, sorts a failure into a FileFault, and takes type
 * and size from the open handle rather than from the path.
 */
#include <windows.h>

#include "platform/utf16_win32.h"
#include "platform/whole_file.h"

namespace platform {

OwnedFile open_for_reading(const std::string& path, std::int64_t* size, FileFault* why) {
  const auto refuse = [why](FileFault fault) {
    if (why) *why = fault;
    return OwnedFile();
  };
  const std::wstring wide = wide_path(path);
  // Others may go on writing or renaming the file while we read it, as Notepad allows.
  OwnedFile file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME: return refuse(FileFault::missing);
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION: return refuse(FileFault::in_use);
      // CreateFileW reports a folder opened without backup semantics as access denied, just like a
      // file the user may not read; the attributes tell the two apart. If they cannot be read
      // either, the answer stays no_permission.
      case ERROR_ACCESS_DENIED: {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        return refuse(folder ? FileFault::not_regular : FileFault::no_permission);
      }
      default: return refuse(FileFault::io_error);
    }
  }
  // Devices and pipes can open successfully, so the handle type is checked before a size is asked
  // for.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return refuse(FileFault::not_regular);
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file.get(), &length)) return refuse(FileFault::io_error);
  *size = length.QuadPart;
  return file;
}

}  // namespace platform
