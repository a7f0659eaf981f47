#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/owned_file.h"
#include "platform/text_file.h"
#include "platform/utf16_win32.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path) {
  // A folder cannot be opened without backup semantics; a device or pipe is refused below.
  // Others may go on writing or renaming the file while we read it, as Notepad allows.
  OwnedFile file(CreateFileW(wide_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  // Binary at the C library too: read_line turns CR LF into LF itself, as on Linux.
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
  if (fd < 0) return std::nullopt;
  file.release();  // the descriptor closes it now
  std::FILE* f = _fdopen(fd, "rb");
  if (!f) {
    _close(fd);
    return std::nullopt;
  }
  return TextFile(f);
}

}  // namespace platform
