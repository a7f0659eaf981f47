#include "sjis/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

TEST(Encoding, ReportsFailureInsteadOfInventingCharacters) {
  for (const std::string bad : {"\x80", "a\xA0", "\xFD", "\xFE", "\xFF", "\x85\x40", "\x82\x40", "\x83\x7F", "ok\x82"}) {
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
