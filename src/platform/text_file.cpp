/*
 * Reads one byte at a time, so a CR LF pair counts as one byte towards max_bytes.
 */
#include "platform/text_file.h"

namespace platform {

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
        // A lone CR stays in the line; the byte after it is read again next.
        std::ungetc(next, f);
      }
    }
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace platform
