#include "platform/whole_file.h"

#include "platform/file_io.h"

namespace platform {

std::optional<std::string> read_whole_file(const std::string& path, std::size_t limit, FileFault* why) {
  std::int64_t size = 0;
  const OwnedFile file = open_for_reading(path, &size, why);
  if (!file) return std::nullopt;
  // The size is only a hint: the file may grow or shrink while it is read.
  std::string bytes;
  std::int64_t offset = 0;
  char chunk[16384];
  while (bytes.size() <= limit) {
    const ReadResult got = read_some(file.get(), chunk, sizeof chunk, offset);
    if (got.error) {
      if (why) *why = FileFault::io_error;
      return std::nullopt;
    }
    if (got.size == 0) break;
    bytes.append(chunk, got.size);
    offset += static_cast<std::int64_t>(got.size);
  }
  if (bytes.size() > limit + 1) bytes.resize(limit + 1);
  return bytes;
}

}  // namespace platform
