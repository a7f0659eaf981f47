/*
 * Each case alters the file from a hook at the write's replace step. The write must then report
 * failure, leave the path with the bytes the case put there and leave no temporary file behind.
 * The hook reads those bytes right after the change, so the final comparison is with what was
 * really on disk.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/injected_faults.h"
#include "taglib/mp3_fixture.h"

namespace {

using namespace tagtest;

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
    // 0 injects no error: the write goes on and has to notice the change itself.
    return 0;
  });

  EXPECT_EQ(write_tags(path, sample_info()), 0);

  // An ASSERT that fails inside the hook ends only the hook, so this catches a change that was
  // never recorded.
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(read_file(path), theirs);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  EXPECT_NE(std::string(taglib::tag_lib_last_failure()).find("changed or replaced"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedDuringWrite,
    testing::Values(
        ChangeCase{"ReplacedByRename",  // mv -f other.mp3 Track01.mp3, as a sync tool or a second tagger does
                   [](TempDir& dir, const std::string& path) {
                     write_file(dir / "other.mp3", testing_support::mpeg_audio(70, 2));
                     ASSERT_EQ(::rename((dir / "other.mp3").c_str(), path.c_str()), 0);
                   }},
        ChangeCase{"GrownInPlace",
                   [](TempDir&, const std::string& path) {
                     const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
                     ASSERT_EQ(::write(fd, "more", 4), 4);
                     ::close(fd);
                   }},
        ChangeCase{"RewrittenAtTheSameSize",
                   [](TempDir&, const std::string& path) {
                     const int fd = ::open(path.c_str(), O_WRONLY);
                     // Offset 417 is the start of the second frame, and these are the header bytes
                     // already there: size and content stay the same.
                     ASSERT_EQ(::pwrite(fd, "\xFF\xFB\x90\x00", 4, 417), 4);
                     ::close(fd);
                     // The access time is left alone; the modification time gets a fixed value, so
                     // the rewrite shows however coarse the clock is.
                     const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
                     ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

}  // namespace
