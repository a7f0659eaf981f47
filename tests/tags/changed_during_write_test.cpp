#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/injected_faults.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;
using testing_support::fs_path;

// What another program does to the file while our growing write is under way, and what it
// leaves at the path: that must stay.
struct ChangeCase {
  const char* name;
  std::function<void(TempDir& dir, const std::string& path)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedDuringWrite : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedDuringWrite, FailsAndLeavesTheOtherProgramsFile) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60, 1));  // no tag: ours must grow
  std::string theirs;
  const platform::InjectedFault meanwhile(platform::Step::replace, [&](std::int64_t) {
    GetParam().change(dir, path);
    theirs = read_file(path);
    return 0;
  });

  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::changed);

  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(read_file(path), theirs);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedDuringWrite,
    testing::Values(
        ChangeCase{"ReplacedByRename",  // mv -f other.mp3 Track01.mp3, as a sync tool or a second tagger does
                   [](TempDir& dir, const std::string& path) {
                     write_file(dir / "other.mp3", testing_support::mpeg_audio(70, 2));
                     std::filesystem::rename(fs_path(dir / "other.mp3"), fs_path(path));
                   }},
        ChangeCase{"GrownInPlace",
                   [](TempDir&, const std::string& path) {
                     std::ofstream(fs_path(path), std::ios::binary | std::ios::app) << "more";
                   }},
        ChangeCase{"RewrittenAtTheSameSize",
                   [](TempDir&, const std::string& path) {
                     const auto modified = std::filesystem::last_write_time(fs_path(path));
                     std::fstream file(fs_path(path), std::ios::binary | std::ios::in | std::ios::out);
                     file.seekp(417);
                     file.write("\xFF\xFB\x90\x00", 4);
                     file.close();
                     ASSERT_TRUE(file);
                     std::filesystem::last_write_time(fs_path(path), modified + std::chrono::hours(1));
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// Windows refuses to rename over a file that is open without delete sharing, as ours is.
#ifndef _WIN32
// A tag that fits is written through the open file: if another program put a new file at the
// name meanwhile, the tag went into the one it took away, and the user must be told.
TEST(ChangedDuringWrite, AFileReplacedDuringAnInPlaceWriteIsReported) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60, 1));
  ASSERT_NE(write_tags(path, sample_info()), 0);  // a roomy tag: the next one fits in place
  const std::string theirs = testing_support::mpeg_audio(70, 2);
  bool replaced = false;
  const platform::InjectedFault meanwhile(platform::Step::read, [&](std::int64_t) {
    if (!replaced) {
      replaced = true;
      write_file(dir / "other.mp3", theirs);
      std::filesystem::rename(fs_path(dir / "other.mp3"), fs_path(path));
    }
    return 0;
  });

  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::replaced);
  EXPECT_TRUE(replaced);
  EXPECT_TRUE(read_file(path) == theirs);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}
#endif

}  // namespace
