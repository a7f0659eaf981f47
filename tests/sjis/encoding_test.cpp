#include "sjis/encoding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

TEST(Encoding, UsesCodePage932NotPlainShiftJis) {
  // Plain Shift-JIS maps 0x5C to the yen sign and 0x81 0x60 to U+301C.
  EXPECT_EQ(sjis::to_utf8("C:\\x"), "C:\\x");
  EXPECT_EQ(sjis::to_utf8("\x81\x60"), "\xEF\xBD\x9E");  // U+FF5E
  EXPECT_EQ(sjis::from_utf8("～"), "\x81\x60");
  EXPECT_EQ(sjis::from_utf8("\\"), "\\");
  EXPECT_EQ(sjis::to_utf8("\x95\x5C\x8E\xA6\xB1"), "表示ｱ");
  EXPECT_EQ(sjis::from_utf8("表示ｱ"), "\x95\x5C\x8E\xA6\xB1");
}

// The Linux build converts through glibc's CP932, the Windows build through Windows'
// code page 932; both must give these bytes, or the two write different tags. The rows
// are where CP932 tables are known to part: vendor rows, duplicates, private use.
TEST(Encoding, CodePage932TablesAgree) {
  struct RoundTrip {
    const char* sjis;
    const char* utf8;
  };
  for (const auto& [sjis, utf8] : std::initializer_list<RoundTrip>{
           {"\x5C\x7E", "\\~"},
           {"\x81\x5C", "\u2015"},  // ―
           {"\x81\x5F", "\uFF3C"},  // ＼
           {"\x81\x61", "\u2225"},  // ∥
           {"\x81\x7C", "\uFF0D"},  // －
           {"\x81\x91\x81\x92\x81\xCA", "\uFFE0\uFFE1\uFFE2"},
           {"\x87\x40\x87\x5F\x87\x82", "\u2460\u3349\u2116"},  // NEC row 13
           {"\xFA\x40\xFA\x55\xFA\x5C", "\u2170\uFFE4\u7E8A"},  // IBM extensions
           {"\xF0\x40\xF9\xFC", "\uE000\uE757"},  // user-defined area
           {"\xA1\xDF", "\uFF61\uFF9F"},
       }) {
    EXPECT_EQ(sjis::to_utf8(sjis), utf8) << sjis;
    EXPECT_EQ(sjis::from_utf8(utf8), sjis) << utf8;
  }
  // Characters with two codes read as one and are written as the one the tables prefer.
  struct Duplicate {
    const char* sjis;
    const char* utf8;
    const char* written;
  };
  for (const auto& [sjis, utf8, written] : std::initializer_list<Duplicate>{
           {"\x87\x90", "\u2252", "\x81\xE0"},  // ≒, NEC row 13 and JIS row 2
           {"\x87\x9A", "\u2235", "\x81\xE6"},  // ∵
           {"\xED\x40", "\u7E8A", "\xFA\x5C"},  // 纊, NEC-selected and IBM extension
           {"\xFA\x54", "\uFFE2", "\x81\xCA"},  // ￢
           {"\xFA\x58", "\u3231", "\x87\x8A"},  // ㈱
       }) {
    EXPECT_EQ(sjis::to_utf8(sjis), utf8) << sjis;
    EXPECT_EQ(sjis::from_utf8(utf8), written) << utf8;
  }
  // Look-alikes written one way only (text from other systems: ¥, 〜 typed on a Mac).
  for (const auto& [utf8, written] : std::initializer_list<std::pair<const char*, const char*>>{
           {"\u00A5", "\x5C"}, {"\u203E", "\x7E"}, {"\u2014", "\x81\x5C"},
           {"\u2016", "\x81\x61"}, {"\u2212", "\x81\x7C"}, {"\u301C", "\x81\x60"},
           {"\u00A2\u00A3\u00AC", "\x81\x91\x81\x92\x81\xCA"},
           {"a\U000E0041b", "ab"},  // invisible tag characters are dropped
       }) {
    EXPECT_EQ(sjis::from_utf8(utf8), written) << utf8;
  }
  // No guesses: Windows' "best fit" would write é as e.
  for (const char* none : {"\u00E9", "\u0080", "\uF8F0", "\u00A6", "\U0001F600", "\uD55C"}) {
    EXPECT_EQ(sjis::from_utf8(none), std::nullopt) << none;
  }
}

TEST(Encoding, ReportsFailureInsteadOfInventingCharacters) {
  for (const std::string bad : {"\x80", "a\xA0", "\xFD", "\xFE", "\xFF", "\x85\x40", "\x82\x40", "\x83\x7F", "ok\x82",
                                "\x82\x20", "\xEF\x40", "\xFC\x4C"}) {
    EXPECT_EQ(sjis::to_utf8(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(sjis::from_utf8("café"), std::nullopt);
  EXPECT_FALSE(sjis::representable("€"));
  EXPECT_TRUE(sjis::representable("曲名 ①"));
}

TEST(Encoding, LossyConversionShowsReplacementCharacters) {
  EXPECT_EQ(sjis::to_utf8_lossy("A\xA0" "B"), "A\uFFFDB");
  // 0x80 and 0x85 start two-byte characters: the byte after each goes with it.
  EXPECT_EQ(sjis::to_utf8_lossy("A\x80" "B"), "A\uFFFD");
  EXPECT_EQ(sjis::to_utf8_lossy("\x85\x40X\xFF"), "\uFFFDX\uFFFD");
  EXPECT_EQ(sjis::to_utf8_lossy("\x95\x5C\x82"), "表\uFFFD");
}

}  // namespace
