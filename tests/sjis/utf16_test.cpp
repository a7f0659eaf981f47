// UTF-8 ⇄ UTF-16 for every text and path that crosses to a widget or a W function: the exact
// form refuses what is not text, the lossy one marks it with U+FFFD and goes on.
#include "sjis/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16, TextRoundTrips) {
  using namespace std::string_literals;
  for (const std::string& text : {""s, "abc"s, "曲情報"s, "😀x"s, "\xc2\xa5"s, "a\0b"s}) {
    SCOPED_TRACE(text);
    const std::u16string wide = sjis::utf8_to_utf16(text).value();
    EXPECT_EQ(sjis::utf8_to_utf16_lossy(text), wide);
    EXPECT_EQ(sjis::utf16_to_utf8(wide), text);
    EXPECT_EQ(sjis::utf16_to_utf8_lossy(wide), text);
  }
  EXPECT_EQ(sjis::utf8_to_utf16("😀"), std::u16string(u"\xD83D\xDE00"));
}

TEST(Utf16, WhatIsNotUtf8IsRefusedOrMarked) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string lossy;
  };
  const Case cases[] = {
      {"a byte that starts nothing, a cut sequence", "\xff" "a\xe3\x81", u"\uFFFDa\uFFFD\uFFFD"},
      {"overlong /", "\xc0\xaf", u"\uFFFD\uFFFD"},
      {"a surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sjis::utf8_to_utf16(c.utf8), std::nullopt);
    EXPECT_EQ(sjis::utf8_to_utf16_lossy(c.utf8), c.lossy);
  }
}

TEST(Utf16, AnUnpairedSurrogateIsRefusedOrMarked) {
  for (const std::u16string& text : {std::u16string(u"a\xDC00"), std::u16string(u"\xD800" "b")}) {
    EXPECT_EQ(sjis::utf16_to_utf8(text), std::nullopt);
    const std::string lossy = sjis::utf16_to_utf8_lossy(text);
    EXPECT_NE(lossy.find("\xef\xbf\xbd"), std::string::npos) << lossy;
    EXPECT_EQ(lossy.size(), 4u);
  }
}

}  // namespace
