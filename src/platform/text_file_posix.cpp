#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/owned_file.h"
#include "platform/text_file.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path) {
  // O_NONBLOCK so that opening a FIFO cannot hang; it is refused just after.
  OwnedFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return std::nullopt;
  struct stat st {};
  if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  fcntl(file.get(), F_SETFL, fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(file.get(), "rb");
  if (!f) return std::nullopt;
  file.release();  // the stream closes it now
  return TextFile(f);
}

}  // namespace platform
