/*
 * Checks str_to_int against a table: a row with a number must convert to exactly that value, and a
 * row with nullopt must throw ConvertError. A separate test catches one such error to compare its
 * message text.
 */
#include "toolkit/convert.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  const char* text;
  std::optional<int> value;  // nullopt: a conversion error
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StrToInt : public testing::TestWithParam<Case> {};

TEST_P(StrToInt, AcceptsSignedDecimalWithin32BitsOnly) {
  const Case& c = GetParam();
  if (c.value) {
    EXPECT_EQ(toolkit::str_to_int(c.text), *c.value);
  } else {
    EXPECT_THROW(toolkit::str_to_int(c.text), toolkit::ConvertError);
  }
}

// The lowest int is written -2147483647 - 1 because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(Cases, StrToInt,
                         testing::Values(Case{"0", 0}, Case{"05", 5}, Case{"2001", 2001}, Case{"-5", -5},
                                         Case{"+7", 7}, Case{"2147483647", 2147483647},
                                         Case{"-2147483648", -2147483647 - 1}, Case{"", {}}, Case{" 5", {}},
                                         Case{"5 ", {}}, Case{"+", {}}, Case{"-", {}}, Case{"+-5", {}},
                                         Case{"abc", {}}, Case{"12a", {}}, Case{"2147483648", {}},
                                         Case{"-2147483649", {}}, Case{"0x10", {}},
                                         Case{"\x82\x50\x82\x51", {}}));  // full-width digits

TEST(StrToInt, MessageQuotesTheFieldTextAsUtf8) {
  try {
    // The second byte, 0x5C, equals an ASCII backslash, and the message must still show one whole
    // character.
    toolkit::str_to_int("\x83\x5c");  // ソ in Shift-JIS
    FAIL();
  } catch (const toolkit::ConvertError& e) {
    EXPECT_STREQ(e.what(), "'ソ' は整数ではありません");
  }
}

}  // namespace
