#include "sjis/pathname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "sjis/encoding.h"
#include "sjis/hankaku.h"

namespace {

std::string sj(std::string_view utf8) {
  const auto bytes = sjis::from_utf8(utf8);
  EXPECT_TRUE(bytes) << utf8;
  return bytes.value_or("");
}

struct Case {
  std::string source;
  std::string expected;
};

// Names the case by its bytes, so that test listings stay readable and stable.
void PrintTo(const Case& c, std::ostream* out) {
  for (const unsigned char b : c.source) *out << "0123456789ABCDEF"[b >> 4] << "0123456789ABCDEF"[b & 15];
}

class ToPathname : public testing::TestWithParam<Case> {};

TEST_P(ToPathname, ReplacesTheNineCharactersOutsideTwoByteCharacters) {
  EXPECT_EQ(sjis::to_pathname(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToPathname,
    testing::Values(Case{"", ""}, Case{"AC/DC", sj("AC／DC")}, Case{"What?", sj("What？")},
                    Case{"\"Live\" <at> *Hall*", sj("”Live” ＜at＞ ＊Hall＊")}, Case{"C:\\x", sj("C：￥x")},
                    Case{"a|b", sj("a｜b")},
                    // 0x5C and 0x7C as second bytes: ソ, 表, ポ
                    Case{sj("ソ表ポ"), sj("ソ表ポ")},
                    // Half-width katakana stay; control characters (ESC and BEL among them) become _.
                    Case{"\xB1\x01\x1F\x7F\xA0\xDF", "\xB1___\xA0\xDF"}, Case{"a\x1B[31mb\x07", "a_[31mb_"},
                    Case{"(Artist-01)Title .mp3", "(Artist-01)Title .mp3"},
                    // A lead byte takes the next byte whatever it is, and one standing last stays.
                    Case{"\x81/\xE0\\\xFF|", "\x81/\xE0\\\xFF|"}, Case{"a/\x82", sj("a／") + "\x82"}));

TEST(ToPathnameLength, OnlyTheNineCharactersDoubleTheLength) {
  const std::string nine = "\"*/:<>?\\|";
  const std::string result = sjis::to_pathname(nine);
  EXPECT_EQ(result, sj("”＊／：＜＞？￥｜"));
  EXPECT_EQ(result.size(), 2 * nine.size());
}

TEST(ToPathnameLength, ReplacementsAreWhatToHankakuTurnsBackIntoTheCharacter) {
  for (const char c : std::string("\"*/:<>?\\|")) {
    std::string name = sjis::to_pathname(std::string(1, c));
    sjis::to_hankaku(name);
    EXPECT_EQ(name, std::string(1, c));
  }
}

}  // namespace
