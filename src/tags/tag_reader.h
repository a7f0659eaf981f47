#pragma once
// Reading the tags that a file of the series already has (another tagger's, or ours), for
// taking its titles instead of a tune file's.

#include <optional>
#include <string>
#include <vector>

#include "platform/file_fault.h"
#include "tags/meant_text.h"

namespace tags {

// A file's texts, UTF-8; "" for a field it does not hold. Each field comes from the ID3v2 tag
// where that has it, else from the ID3v1 tag. Texts marked Latin-1 (every ID3v1 field, and
// ID3v2 frames so encoded), and Unicode texts of Latin-1's characters only, are read as they
// were meant (tags/meant_text.h): Shift-JIS as Japanese taggers wrote it, UTF-8, or Latin-1.
struct FoundTags {
  std::string title, artist, album, genre;
  std::string year;  // four digits, or ""
  // The texts put right: UTF-8 stored as Latin-1, and Shift-JIS that another program read as
  // Latin-1 and saved again as Unicode.
  struct Reread {
    std::string field;  // "title", "artist" or "album"
    std::string text;   // as read, UTF-8
    Reading reading = Reading::as_marked;
  };
  std::vector<Reread> reread;
};

// The tags of the MP3 file at path, read without changing it; nullopt, with why in *why when
// given, when it cannot be opened or a read fails. A file without tags gives empty fields.
std::optional<FoundTags> read_tags(const std::string& path, platform::FileFault* why = nullptr);

}  // namespace tags
