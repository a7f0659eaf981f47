#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/owned_file.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path, FileFault* why) {
  const auto refuse = [why](FileFault fault) -> std::optional<TextFile> {
    if (why) *why = fault;
    return std::nullopt;
  };
  std::int64_t size = 0;
  OwnedFile file = open_for_reading(path, &size, why);
  if (!file) return std::nullopt;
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
