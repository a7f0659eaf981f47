#pragma once
// The 128-byte ID3v1.1 tag for a record.

#include <string>
#include <string_view>

#include "tags/tag_info.h"

namespace tags {

// The record's Shift-JIS bytes as they stand (Japanese players read ID3v1 so), each text
// cut to its field on a character boundary; the genre byte from genre_number (255, "none",
// outside 0-255); the track byte from a comment of the form "Track<n>". A whole text of full
// stands in place of its field, each character Shift-JIS lacks as its nearest form ("ö" as
// "o", "ß" as "ss"; "?" where there is none).
std::string render_id3v1(const TagInfo& info, const FullTexts& full = {});

// The whole text (UTF-8) in Shift-JIS, each character Shift-JIS lacks as its nearest form.
std::string nearest_sjis(std::string_view utf8);

}  // namespace tags
