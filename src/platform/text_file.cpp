#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path) {
#ifdef _WIN32
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  struct _stat64 st;
  if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(f);
    return std::nullopt;
  }
#else
  // O_NONBLOCK so that opening a FIFO cannot hang; it is refused just after.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return std::nullopt;
  }
#endif
  return TextFile(f);
}

bool TextFile::read_line(std::string& line, std::size_t max_bytes) {
  line.clear();
  std::FILE* f = file_.get();
  while (line.size() < max_bytes) {
    int c = std::fgetc(f);
    if (c == EOF) break;
    if (c == '\r') {
      const int next = std::fgetc(f);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, f);
      }
    }
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace platform
