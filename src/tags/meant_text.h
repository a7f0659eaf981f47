#pragma once
// How a tag's text that is marked Latin-1 was meant. Japanese taggers stored Shift-JIS in
// Latin-1 frames and in ID3v1, others stored UTF-8 there, and some read such bytes as Latin-1
// and saved them again as UTF-16: each is read as it was meant, European text as Latin-1.

#include <string>
#include <string_view>

namespace tags {

enum class Reading { as_marked, shift_jis, utf8 };

struct MeantText {
  std::string utf8;
  Reading reading = Reading::as_marked;
};

// bytes: the text's characters as bytes (each U+0000 to U+00FF). unicode_marked: the frame
// said UTF-16 or UTF-8; then only a text no Unicode writer makes (with the control codes
// U+0080 to U+009F, which every Shift-JIS kana and most kanji bring) is read as Shift-JIS.
//   - ASCII, and text whose bytes are not Shift-JIS, or give a user-defined character: as marked.
//   - Marked Latin-1 and valid UTF-8 with a byte above 0x7F: UTF-8.
//   - Shift-JIS when it reads as Japanese (kana, kanji, CJK symbols, full-width forms): two of
//     them in a row, or one in a text without ASCII letters. A single one among Latin letters
//     is a European letter or a typographic quote of Windows' Latin-1 ("Mädchen", "Don't").
MeantText meant_text(std::string_view bytes, bool unicode_marked);

}  // namespace tags
