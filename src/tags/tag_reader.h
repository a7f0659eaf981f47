#pragma once
// Reading the tags that a file of the series already has (another tagger's, or ours), for
// taking its titles instead of a tune file's.

#include <optional>
#include <string>

#include "platform/file_fault.h"

namespace tags {

// A file's texts, UTF-8; "" for a field it does not hold. Each field comes from the ID3v2 tag
// where that has it, else from the ID3v1 tag. Latin-1 texts (every ID3v1 field, and ID3v2
// frames so encoded) that are valid Shift-JIS with a byte above 0x7F are read as Shift-JIS,
// as Japanese taggers wrote them; other such texts as Latin-1.
struct FoundTags {
  std::string title, artist, album, genre;
  std::string year;  // four digits, or ""
};

// The tags of the MP3 file at path, read without changing it; nullopt, with why in *why when
// given, when it cannot be opened or a read fails. A file without tags gives empty fields.
std::optional<FoundTags> read_tags(const std::string& path, platform::FileFault* why = nullptr);

}  // namespace tags
