// How a tag's Latin-1 text was meant: a table of real cases, the traps among them (European
// text whose bytes are also valid Shift-JIS).
#include "tags/meant_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tags::Reading;

// One row: bytes holds one byte per character even for text marked as UTF-16, and unicode_marked
// says which marking the tag had.
struct Case {
  const char* what;
  std::string bytes;
  bool unicode_marked;
  std::string utf8;
  Reading reading;
};

// Valid Shift-JIS alone does not decide. In "Mädchen" 0xE4 and the d form a valid pair, yet a
// single kanji among letters stays Latin-1, while four katakana after "J-POP" count as Japanese.
// For text marked as Unicode, bytes such as 0x93 would be control codes and point to Shift-JIS;
// 0xC4 0xD6 has none and stays "ÄÖ". As marked, a byte becomes the code point of the same value:
// 0x92 gives U+0092, in UTF-8 C2 92.
TEST(MeantText, EachTextIsReadAsItWasMeant) {
  const Case cases[] = {
      {"ASCII", "Hello", false, "Hello", Reading::as_marked},
      {"Shift-JIS kanji and kana", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x5e\x83\x43\x83\x67\x83\x8b", false,
       "日本語のタイトル", Reading::shift_jis},
      {"Shift-JIS half-width katakana", "\xb1\xb0\xc3\xa8\xbd\xc4", false, "ｱｰﾃｨｽﾄ", Reading::shift_jis},
      {"ASCII and half-width katakana", "J-POP\xb6\xca\xde\xb0", false, "J-POPｶﾊﾞｰ", Reading::shift_jis},
      {"one kanji alone", "\x8b\xc8", false, "曲", Reading::shift_jis},
      {"Latin-1, a byte that is a user-defined Shift-JIS lead", "Bj\xf6rk", false, "Björk", Reading::as_marked},
      {"Latin-1 that is no Shift-JIS", "Caf\xe9 del Mar", false, "Café del Mar", Reading::as_marked},
      {"Latin-1 valid as Shift-JIS: one kanji among letters", "M\xe4" "dchen", false, "Mädchen", Reading::as_marked},
      {"Latin-1 valid as Shift-JIS: one katakana before letters", "\xc4rger", false, "Ärger", Reading::as_marked},
      {"Windows' quote valid as Shift-JIS", "Don\x92t", false, "Don\xc2\x92t", Reading::as_marked},
      {"Mac Roman valid as Shift-JIS", "Cr\x8fme", false, "Cr\xc2\x8fme", Reading::as_marked},
      {"UTF-8 stored as Latin-1", "Bj\xc3\xb6rk", false, "Björk", Reading::utf8},
      {"UTF-8 Japanese stored as Latin-1", "\xe6\x97\xa5\xe6\x9c\xac", false, "日本", Reading::utf8},
      {"Shift-JIS saved again as UTF-16", "\x93\xfa\x96\x7b\x8c\xea", true, "日本語", Reading::shift_jis},
      {"UTF-16 European text", "Bj\xf6rk", true, "Björk", Reading::as_marked},
      {"UTF-16 text valid as Shift-JIS without control codes", "\xc4\xd6", true, "ÄÖ", Reading::as_marked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tags::MeantText meant = tags::meant_text(c.bytes, c.unicode_marked);
    EXPECT_EQ(meant.utf8, c.utf8);
    // ASCII gives the same text under all three readings, so only this check tells them apart.
    EXPECT_EQ(meant.reading, c.reading);
  }
}

}  // namespace
