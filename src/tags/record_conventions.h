#pragma once
// What the fields of a TagInfo mean beyond their text: the comment that numbers a tune, and
// which genre numbers there are.

#include <cstdint>
#include <string>
#include <string_view>

namespace tags {

// The genre numbers a record may carry: one byte of an ID3v1 tag, 0 to 255 (192 to 255 have
// no name).
inline constexpr int genre_count = 256;
constexpr bool is_genre_number(std::int32_t n) { return n >= 0 && n < genre_count; }

// The comment that names a tune's position in its series (from 1): "Track01", "Track02" ...
// at least two digits.
std::string track_comment(int position);

// The position a comment of that form names, as the ID3v1.1 track byte: 0 for any other
// comment or a number above 255.
unsigned int track_from_comment(std::string_view comment);

}  // namespace tags
