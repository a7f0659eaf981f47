/*
 * Pins down the small text rules that .asx parsing rests on: how an index is read from a parameter
 * value, and how line beginnings and parameter names are compared. These are plain function calls
 * on literals, with no file or form involved.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tuneinfo/line_rules.h"

namespace {

TEST(LineRules, IndexIsReadAsAtoiWithoutOverflow) {
  // Text without leading digits reads as 0, and numbers outside the int range stop at its nearest
  // end.
  const std::pair<const char*, int> cases[] = {
      {"0", 0},
      {"12", 12},
      {"  \t\n\v\f\r7", 7},  // the C locale's white space is skipped
      {"+3rd", 3},
      {"-5", -5},
      {"- 5", 0},
      {"+-5", 0},
      {"", 0},
      {"abc", 0},
      {"\x82\x50", 0},  // a full-width 1 is no digit
      {"007", 7},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& [text, index] : cases) EXPECT_EQ(tuneinfo::read_index(text), index) << text;
}

TEST(LineRules, BeginningsIgnoreCaseButNothingElse) {
  using tuneinfo::begins_with;
  EXPECT_TRUE(begins_with("<eNTRY> anything", tuneinfo::entry_begin));
  EXPECT_TRUE(begins_with("</ENTRY>", tuneinfo::entry_end));
  EXPECT_TRUE(begins_with("<param name=\"x\"", tuneinfo::param_begin));
  EXPECT_FALSE(begins_with(" <Entry>", tuneinfo::entry_begin));
  // The closing bracket belongs to the beginning, so a bare "<Entry" does not match.
  EXPECT_FALSE(begins_with("<Entry", tuneinfo::entry_begin));
  EXPECT_FALSE(begins_with("<Param  Name", tuneinfo::param_begin));
  EXPECT_FALSE(begins_with("<ParamName=", tuneinfo::param_begin));
  // Case folding is for ASCII letters only: '[' is not a capital '{'.
  EXPECT_TRUE(tuneinfo::equals_ignore_case("ORIGINALINDEX", "OriginalIndex"));
  // The two characters differ only in bit 0x20, just as a letter's two cases do.
  EXPECT_FALSE(tuneinfo::equals_ignore_case("[", "{"));
  EXPECT_FALSE(tuneinfo::equals_ignore_case("Names", "Name"));
}

}  // namespace
