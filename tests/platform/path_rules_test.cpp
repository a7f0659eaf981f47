#include "platform/path_rules.h"

#include <gtest/gtest.h>

namespace {

using platform::PathRule;

struct Case {
  const char* path;
  PathRule rule;
  std::size_t last;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << (c.rule == PathRule::posix ? "posix " : "windows ") << testing::PrintToString(std::string(c.path));
}

class LastSeparator : public testing::TestWithParam<Case> {};

TEST_P(LastSeparator, FindsOnlySeparatorsThatAreCharactersOfTheirOwn) {
  EXPECT_EQ(platform::last_separator(GetParam().path, GetParam().rule), GetParam().last);
}

constexpr auto npos = std::string::npos;
INSTANTIATE_TEST_SUITE_P(
    Cases, LastSeparator,
    testing::Values(Case{"/home/u/Track", PathRule::posix, 7}, Case{"Track", PathRule::posix, npos},
                    Case{"C:\\x\\Track", PathRule::posix, npos}, Case{"C:\\music\\Track", PathRule::windows, 8},
                    // ソ (83 5C) and 表 (95 5C) end in the backslash byte but are not separators.
                    Case{"C:\\a\\\x83\x5c", PathRule::windows, 4}, Case{"C:\\a\\b\x95\x5c\x95\x5c", PathRule::windows, 4},
                    Case{"\x83\x5c\x95\x5c", PathRule::windows, npos},
                    // On Linux the same bytes are UTF-8 names: a backslash byte is just a byte.
                    Case{"/m/\xe3\x82\xbd", PathRule::posix, 2}));

TEST(FileNameFromSjis, SpellsNamesForTheFileSystem) {
  EXPECT_EQ(platform::file_name_from_sjis("(\x83\x5c)a.mp3", PathRule::posix), "(ソ)a.mp3");
  EXPECT_EQ(platform::file_name_from_sjis("(\x83\x5c)a.mp3", PathRule::windows), "(\x83\x5c)a.mp3");
  EXPECT_FALSE(platform::file_name_from_sjis("\x80.mp3", PathRule::posix));  // no Unicode form
}

TEST(PathForMessage, ShowsUndecodableBytesAsReplacementCharacters) {
  EXPECT_EQ(platform::path_for_message("/m/ソ.mp3", PathRule::posix), "/m/ソ.mp3");
  EXPECT_EQ(platform::path_for_message("/m/\xff.mp3", PathRule::posix), "/m/\xEF\xBF\xBD.mp3");
  EXPECT_EQ(platform::path_for_message("C:\\\x83\x5c", PathRule::windows), "C:\\ソ");
}

}  // namespace
