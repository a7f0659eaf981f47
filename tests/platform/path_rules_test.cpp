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

TEST_P(LastSeparator, FindsTheLastSeparatorOfTheRule) {
  EXPECT_EQ(platform::last_separator(GetParam().path, GetParam().rule), GetParam().last);
}

constexpr auto npos = std::string::npos;
INSTANTIATE_TEST_SUITE_P(
    Cases, LastSeparator,
    testing::Values(Case{"/home/u/Track", PathRule::posix, 7}, Case{"Track", PathRule::posix, npos},
                    Case{"C:\\x\\Track", PathRule::posix, npos}, Case{"C:\\music\\Track", PathRule::windows, 8},
                    // Windows takes both slashes, in any mix; paths are UTF-8 there too.
                    Case{"C:/music/Track", PathRule::windows, 8}, Case{"C:\\a/b\\c", PathRule::windows, 6},
                    Case{"C:/a\\b", PathRule::windows, 4}, Case{"C:\\ソ\\表", PathRule::windows, 6},
                    Case{"表ソ", PathRule::windows, npos},
                    // On Linux the same bytes are UTF-8 names: a backslash byte is just a byte.
                    Case{"/m/\xe3\x82\xbd", PathRule::posix, 2}));

// Names and paths are UTF-8 under both rules: the same spelling everywhere.
TEST(FileNameFromSjis, SpellsNamesForTheFileSystem) {
  EXPECT_EQ(platform::file_name_from_sjis("(\x83\x5c)a.mp3"), "(ソ)a.mp3");
  EXPECT_FALSE(platform::file_name_from_sjis("\x80.mp3"));  // no Unicode form
}

TEST(PathForMessage, ShowsUndecodableBytesAsReplacementCharacters) {
  EXPECT_EQ(platform::path_for_message("/m/ソ.mp3"), "/m/ソ.mp3");
  EXPECT_EQ(platform::path_for_message("/m/\xff.mp3"), "/m/\xEF\xBF\xBD.mp3");
  EXPECT_EQ(platform::path_for_message("C:\\\xff"), "C:\\\xEF\xBF\xBD");
}

}  // namespace
