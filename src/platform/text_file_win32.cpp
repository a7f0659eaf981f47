#include <sys/stat.h>

#include "platform/text_file.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  struct _stat64 st;
  if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(f);
    return std::nullopt;
  }
  return TextFile(f);
}

}  // namespace platform
