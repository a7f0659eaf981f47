#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/owned_file.h"
#include "platform/text_file.h"
#include "platform/utf16_win32.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path, FileFault* why) {
  const auto refuse = [why](FileFault fault) -> std::optional<TextFile> {
    if (why) *why = fault;
    return std::nullopt;
  };
  const std::wstring wide = wide_path(path);
  // A folder cannot be opened without backup semantics; a device or pipe is refused below.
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
      case ERROR_ACCESS_DENIED: {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        return refuse(folder ? FileFault::not_regular : FileFault::no_permission);
      }
      default: return refuse(FileFault::io_error);
    }
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return refuse(FileFault::not_regular);
  // Binary at the C library too: read_line turns CR LF into LF itself, as on Linux.
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
  if (fd < 0) return refuse(FileFault::io_error);
  file.release();  // the descriptor closes it now
  std::FILE* f = _fdopen(fd, "rb");
  if (!f) {
    _close(fd);
    return refuse(FileFault::io_error);
  }
  return TextFile(f);
}

}  // namespace platform
