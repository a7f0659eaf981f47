#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/injected_faults.h"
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
  const testing_support::InjectedFault meanwhile(testing_support::Step::replace, [&](std::int64_t) {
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

// A file's tags are read before its change watch is set (only a new file needs one): what
// another program does to them or to the file's mode meanwhile must not be undone by our copy,
// even where the time stamp does not show it.
TEST(ChangedDuringWrite, ChangesMadeWhileTheTagsAreReadAreFound) {
  // A tight tag (it must grow) with a frame that is not ours, which a new tag keeps.
  const auto tag_with = [](std::string_view label) {
    const std::string frame = std::string("TPUB\0\0\0\x08\0\0\0", 11) + std::string(label);
    return id3v2_header(frame.size()) + frame;
  };
  const std::string audio = testing_support::mpeg_audio(60, 1);
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> change;
  };
  const Case cases[] = {
      {"kept frame rewritten, time put back",
       [&](const std::string& path) {
         const auto modified = std::filesystem::last_write_time(fs_path(path));
         std::fstream(fs_path(path), std::ios::binary | std::ios::in | std::ios::out) << tag_with("Label 2");
         std::filesystem::last_write_time(fs_path(path), modified);
       }},
#ifndef _WIN32  // the new file takes the old one's attributes as they are at the swap
      {"permission bits changed",
       [](const std::string& path) {
         std::filesystem::permissions(fs_path(path), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
       }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "Track01.mp3";
    const std::string ours = tag_with("Label 1") + audio;
    write_file(path, ours);
    std::filesystem::permissions(fs_path(path), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::group_read);
    const auto mode = [&] { return std::filesystem::status(fs_path(path)).permissions(); };
    std::string theirs;
    std::filesystem::perms theirs_mode{};
    // The end of the file is read last, once the ID3v2 tag is: the moment in between.
    const testing_support::InjectedFault meanwhile(testing_support::Step::read, [&](std::int64_t offset) {
      if (theirs.empty() && offset == static_cast<std::int64_t>(ours.size())) {
        c.change(path);
        theirs = read_file(path);
        theirs_mode = mode();
      }
      return 0;
    });

    const tags::TagInfo info = sample_info();
    EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::changed);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(read_file(path), theirs);
    EXPECT_EQ(mode(), theirs_mode);
    EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  }
}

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
  const testing_support::InjectedFault meanwhile(testing_support::Step::read, [&](std::int64_t) {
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
