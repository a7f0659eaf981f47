#include "tags/id3v1_block.h"

#include <taglib/id3v1tag.h>

#include <algorithm>
#include <string_view>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "sjis/utf16.h"
#include "tags/record_conventions.h"
#include "tags/record_text.h"

namespace tags {
namespace {

constexpr std::size_t text_field = 30;
constexpr std::size_t comment_field = 28;  // ID3v1.1 takes two bytes of the comment for the track
constexpr std::size_t year_offset = 93;
constexpr std::size_t year_field = 4;

// TagLib's default handler renders a Latin-1 String byte for byte; every byte value is a
// Latin-1 character, so the Shift-JIS bytes travel through unchanged. They are cut first,
// on a character boundary, because TagLib would cut in the middle of one.
TagLib::String carried(std::string_view sjis_text, std::size_t field) {
  const std::string_view cut = sjis_text.substr(0, sjis::fit_length(sjis_text, field));
  return TagLib::String(TagLib::ByteVector(cut.data(), static_cast<unsigned int>(cut.size())), TagLib::String::Latin1);
}

// The letters of Latin-1 and Latin Extended-A without their marks, from U+00C0 ("" for
// the signs that are no letter with a mark); then the few that are two letters.
constexpr std::string_view base_letters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",  // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",   // F0
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",    // 100
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",    // 110
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",    // 120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 130
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",    // 140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // 150
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",    // 160
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",    // 170
};

// The nearest form of a character Shift-JIS lacks.
std::string_view nearest_form(char32_t c) {
  if (c >= 0xC0 && c < 0x180) return base_letters[c - 0xC0];
  switch (c) {
    case 0x2018: case 0x2019: case 0x201A: return "'";
    case 0x201C: case 0x201D: case 0x201E: return "\"";
    case 0x2013: case 0x2014: return "-";
    case 0x2026: return "...";
    case 0xA0: return " ";
    default: return "?";
  }
}

}  // namespace

std::string nearest_sjis(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t c = sjis::next_utf8(utf8, i).value_or(0xFFFD);
    if (const auto sjis = sjis::from_utf8(utf8.substr(at, i - at))) {
      out += *sjis;
    } else {
      out += nearest_form(c);
    }
  }
  return out;
}

std::string render_id3v1(const TagInfo& info, const FullTexts& full) {
  const auto text = [](std::string_view field, const std::string& whole) {
    return whole.empty() ? std::string(field) : nearest_sjis(whole);
  };
  TagLib::ID3v1::Tag tag;
  tag.setTitle(carried(text(field_text(info.title), full.title), text_field));
  tag.setArtist(carried(text(field_text(info.artist), full.artist), text_field));
  tag.setAlbum(carried(text(field_text(info.album), full.album), text_field));
  tag.setComment(carried(field_text(info.comment), comment_field));
  tag.setTrack(track_from_comment(field_text(info.comment)));
  tag.setGenreNumber(is_genre_number(info.genre_number) ? static_cast<unsigned int>(info.genre_number) : 255);
  const TagLib::ByteVector data = tag.render();
  std::string block(data.data(), data.size());
  // TagLib keeps the year as a number; the record's text goes in as typed ("0123" stays so).
  const std::string_view year = field_text(info.year);
  std::fill_n(block.begin() + year_offset, year_field, '\0');
  std::copy_n(year.begin(), std::min(year.size(), year_field), block.begin() + year_offset);
  return block;
}

}  // namespace tags
