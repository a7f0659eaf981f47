#pragma once
// Reading a text file as Windows reads one: line by line, CR LF read as LF.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_fault.h"

namespace platform {

class TextFile {
 public:
  // nullopt when the path does not name a regular file that can be opened for reading
  // (a FIFO or a directory never blocks or half-opens), with why in *why when given.
  static std::optional<TextFile> open(const std::string& path, FileFault* why = nullptr);

  // Reads the next piece of at most max_bytes bytes: up to and including the next line feed,
  // or max_bytes bytes, or what is left. false at the end of the file or on a read error.
  // The piece may hold NUL bytes as they stood in the file.
  bool read_line(std::string& line, std::size_t max_bytes = 255);
  // Whether a read failed, as against the file having ended.
  bool read_failed() const { return std::ferror(file_.get()) != 0; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  explicit TextFile(std::FILE* file) : file_(file) {}
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace platform
