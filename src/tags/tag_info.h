#pragma once
// The record exchanged with the tag library. Its layout is fixed: 652 bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tags {

// Text fields hold Shift-JIS text ended by a NUL inside the field.
struct TagInfo {
  char title[128];
  char artist[128];
  char album[128];
  char year[5];
  char comment[131];
  std::int32_t genre_number;  // little-endian on every platform Tunaro runs on
  char genre_name[128];
};

static_assert(sizeof(TagInfo) == 652);
static_assert(offsetof(TagInfo, title) == 0);
static_assert(offsetof(TagInfo, artist) == 128);
static_assert(offsetof(TagInfo, album) == 256);
static_assert(offsetof(TagInfo, year) == 384);
static_assert(offsetof(TagInfo, comment) == 389);
static_assert(offsetof(TagInfo, genre_number) == 520);
static_assert(offsetof(TagInfo, genre_name) == 524);

// Beside the record: the whole texts, UTF-8, of fields whose Shift-JIS cannot hold them (a
// character Shift-JIS lacks, more than a field's bytes), for the ID3v2 tag, which can. Empty:
// the record's field is the text.
struct FullTexts {
  std::string title, artist, album, genre_name;
};

}  // namespace tags
