/*
 * Runs series::scan_path over tables of paths, passing the path rule as an argument so that both
 * rules are tested on every platform. A successful scan drops the extension and splits the rest
 * before its trailing digits: /m/Disc2-05.mp3 gives the base /m/Disc2- and the number 5. On either
 * error the expected base is empty and the number 0. The first table varies the extension, the
 * second what stands before and after the point where the digits begin.
 */
#include <gtest/gtest.h>

#include <climits>

#include "series/series_scan.h"

namespace {

using platform::PathRule;
using series::ScanError;

// The two inputs come first, then the three expected results. A refused path must still state ""
// and 0, because the loops compare all three whatever the error.
struct Case {
  PathRule rule;
  const char* path;
  ScanError error;
  const char* base;
  int first_number;
};

constexpr PathRule posix = PathRule::posix;
constexpr PathRule windows = PathRule::windows;

// The extension matches in any mix of case, but a trailing space or an underscore for the dot
// fails. It is judged before the base name: "mp3" and "" report extension, while ".mp3" passes
// that step and then lacks a base.
TEST(ScanPath, ExtensionTest) {
  const Case cases[] = {
      {posix, "/m/Track01.mp3", ScanError::none, "/m/Track", 1},
      {posix, "/m/Track01.MP3", ScanError::none, "/m/Track", 1},
      {posix, "/m/Track01.mP3", ScanError::none, "/m/Track", 1},
      {posix, "/m/Track01.mp4", ScanError::extension, "", 0},
      {posix, "/m/Track01_mp3", ScanError::extension, "", 0},
      {posix, "/m/Track01.mp3 ", ScanError::extension, "", 0},
      {posix, "/m/Track01.mp", ScanError::extension, "", 0},
      {posix, "mp3", ScanError::extension, "", 0},
      {posix, "", ScanError::extension, "", 0},
      {posix, ".mp3", ScanError::base_name, "", 0},
      {windows, "C:\\m\\Track01.Mp3", ScanError::none, "C:\\m\\Track", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto scan = series::scan_path(c.path, c.rule);
    EXPECT_EQ(scan.error, c.error);
    EXPECT_EQ(scan.base, c.base);
    EXPECT_EQ(scan.first_number, c.first_number);
  }
}

// Both path rules: '/' and bytes on Linux; '\' and Shift-JIS characters on Windows, where
// 0x5C after a lead byte (ソ 83 5C, 表 95 5C) is part of the character, not a separator.
TEST(ScanPath, DigitScanUnderBothRules) {
  // A number too large for int is held at INT_MAX. Literals such as "\x83\x5c" "01.mp3" are split
  // because a hex escape would otherwise swallow the digits after it.
  const Case cases[] = {
      {posix, "/m/Disc2-05.mp3", ScanError::none, "/m/Disc2-", 5},
      {posix, "/m/Track.mp3", ScanError::none, "/m/Track", 0},
      {posix, "/m/Track1.mp3", ScanError::none, "/m/Track", 1},
      {posix, "/m/Track001.mp3", ScanError::none, "/m/Track", 1},
      {posix, "/m/Track100.mp3", ScanError::none, "/m/Track", 100},
      {posix, "/m/T99999999999.mp3", ScanError::none, "/m/T", INT_MAX},
      {posix, "/m/01.mp3", ScanError::base_name, "", 0},
      {posix, "/m/\xe6\x9b\xb2" "07.mp3", ScanError::none, "/m/\xe6\x9b\xb2", 7},  // UTF-8 曲
      {posix, "C:\\m\\01.mp3", ScanError::none, "C:\\m\\", 1},                    // '\' is a name byte
      {posix, "/1234.mp3", ScanError::base_name, "", 0},                         // digits reach position 2
      {posix, "/a1.mp3", ScanError::base_name, "", 0},
      {posix, "/ab.mp3", ScanError::none, "/ab", 0},
      {posix, "/a.mp3", ScanError::base_name, "", 0},
      {windows, "C:\\m\\Track05.mp3", ScanError::none, "C:\\m\\Track", 5},
      {windows, "C:\\m\\01.mp3", ScanError::base_name, "", 0},
      {windows, "C:\\01.mp3", ScanError::base_name, "", 0},
      {windows, "C:01.mp3", ScanError::base_name, "", 0},  // digits reach the drive letter's colon
      {windows, "C:x01.mp3", ScanError::none, "C:x", 1},
      {windows, "\\\\srv\\m\\Disc1-02.mp3", ScanError::none, "\\\\srv\\m\\Disc1-", 2},
      // Paths are UTF-8 on Windows too, and either slash separates.
      {windows, "C:\\m\\ソ01.mp3", ScanError::none, "C:\\m\\ソ", 1},
      {windows, "C:\\m\\表12.mp3", ScanError::none, "C:\\m\\表", 12},
      {windows, "C:\\m\\表.MP3", ScanError::none, "C:\\m\\表", 0},
      {windows, "C:/m/Track05.mp3", ScanError::none, "C:/m/Track", 5},
      {windows, "C:\\m/01.mp3", ScanError::base_name, "", 0},
      {posix, "/m/\x83\x5c" "01.mp3", ScanError::none, "/m/\x83\x5c", 1},           // bytes: 5C is no '/'
      {posix, "/m/\x81" "1.mp3", ScanError::none, "/m/\x81", 1},
  };
  for (const auto& c : cases) {
    // The trace names the rule too, since C:\m\01.mp3 stands in the table twice: accepted under
    // posix, refused under windows.
    SCOPED_TRACE(testing::Message() << (c.rule == windows ? "windows " : "posix ") << c.path);
    const auto scan = series::scan_path(c.path, c.rule);
    EXPECT_EQ(scan.error, c.error);
    EXPECT_EQ(scan.base, c.base);
    EXPECT_EQ(scan.first_number, c.first_number);
  }
}

}  // namespace
