#include <gtest/gtest.h>

#include "platform/path_rules.h"

#include "series/series_path.h"
#include "support/files.h"

namespace {

using testing_support::TempDir;
using testing_support::write_file;

TEST(SeriesPath, Format) {
  EXPECT_EQ(series::series_path("/m/Track", 1, ".mp3"), "/m/Track01.mp3");
  EXPECT_EQ(series::series_path("/m/Track", 0, ".MP3"), "/m/Track00.MP3");
  EXPECT_EQ(series::series_path("/m/Track", 99, ".mp3"), "/m/Track99.mp3");
  EXPECT_EQ(series::series_path("/m/Track", 100, ".mp3"), "/m/Track100.mp3");
  EXPECT_EQ(series::series_path("", 7, ""), "07");
  const std::string long_base(5000, 'x');
  EXPECT_EQ(series::series_path(long_base, 3, ".mp3"), long_base + "03.mp3");
}

// The write command names files by the spelling found on disk, and the count agrees with it.
TEST(SeriesPath, SpellingFoundOnDisk) {
  TempDir dir;
  const std::string base = dir / "T";
  write_file(base + "01.MP3", "ID3");
  write_file(base + "02.mp3", "ID3");
  write_file(base + "03.mP3", "ID3");
  write_file(base + "04.Mp3", "ID3");
  write_file(base + "04.mp3", "ID3");
  // Windows' names ignore case: there ".mp3" names each of them.
  const bool ignores_case = platform::native_rule == platform::PathRule::windows;
  EXPECT_EQ(series::series_path(base, 1), base + (ignores_case ? "01.mp3" : "01.MP3"));
  EXPECT_EQ(series::series_path(base, 2), base + "02.mp3");
  EXPECT_EQ(series::series_path(base, 3), base + (ignores_case ? "03.mp3" : "03.mP3"));
  EXPECT_EQ(series::series_path(base, 4), base + "04.mp3");  // ".mp3" first when both exist
  EXPECT_EQ(series::series_path(base, 5), base + "05.mp3");  // none: the plain spelling
  EXPECT_EQ(series::count_files(base, 1), 4);
  EXPECT_EQ(series::count_files(base, 3), 2);
  EXPECT_EQ(series::count_files(base, 5), 0);
}

}  // namespace
