#pragma once
// Reading a small file whole, its bytes as they are (no line-end conversion), for the
// title sources whose encoding is found from the bytes themselves.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_fault.h"
#include "platform/owned_file.h"

namespace platform {

// Up to limit + 1 bytes of the file at path, so that a caller sees that a file is longer than
// it takes. nullopt, with why in *why when given, when the path names no regular file that can
// be opened for reading or a read fails. The file is closed on every path.
// The file at path opened for reading only, and its size in *size; an empty OwnedFile, with why
// in *why when given, when the path names no regular file that can be opened for reading (a
// FIFO or a folder never blocks or half-opens). Others may go on writing or renaming the file.
OwnedFile open_for_reading(const std::string& path, std::int64_t* size, FileFault* why = nullptr);

std::optional<std::string> read_whole_file(const std::string& path, std::size_t limit, FileFault* why = nullptr);

}  // namespace platform
