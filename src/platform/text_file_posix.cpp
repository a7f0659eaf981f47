/*
 * Opens through open_for_reading, then hands the descriptor to a C stream that the TextFile owns.
 */
#include <cstdio>

#include "platform/owned_file.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

namespace platform {

std::optional<TextFile> TextFile::open(const std::string& path, FileFault* why) {
  std::int64_t size = 0;
  OwnedFile file = open_for_reading(path, &size, why);
  if (!file) return std::nullopt;
  std::FILE* f = fdopen(file.get(), "rb");
  // The descriptor still belongs to file here, so returning closes it.
  if (!f) {
    if (why) *why = FileFault::io_error;
    return std::nullopt;
  }
  file.release();  // the stream closes it now
  return TextFile(f);
}

}  // namespace platform
