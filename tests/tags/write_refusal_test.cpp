/*
 * Checks that a tag write turns down targets it cannot handle, with the right reason, and leaves
 * them as they were. A table of cases drives one parameterised test: each case builds its target,
 * the test records the folder and the bytes, runs the write and compares both again. Null and
 * empty arguments are tried separately through the entry point that reports refusal as 0. A FIFO
 * gets a forked child, since opening one can block.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>

#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// Each case makes one thing at dir/Track01.mp3 that must be refused, for the reason given, and
// left as it was.
struct RefusalCase {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(const std::string& path)> make;
  platform::FileFault why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class WriteRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(WriteRefusal, ReturnsZeroAndChangesNothing) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  GetParam().make(path);
  const std::string before = listing(dir.path());
  // Only a regular file has bytes to compare; for a directory or a missing file the listing alone
  // shows a change.
  const std::string bytes = std::filesystem::is_regular_file(path) ? read_file(path) : std::string();

  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), GetParam().why);

  EXPECT_EQ(listing(dir.path()), before);
  if (std::filesystem::is_regular_file(path)) {
    EXPECT_EQ(read_file(path), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRefusal,
    testing::Values(
        RefusalCase{"MissingFile", [](const std::string&) {}, platform::FileFault::missing},
        RefusalCase{"Directory", [](const std::string& p) { std::filesystem::create_directory(p); }, platform::FileFault::not_regular},
        RefusalCase{"DanglingSymlink",
                    [](const std::string& p) {
                      // Windows lets only some users make links: then the name is just missing.
                      std::error_code ec;
                      // The target is never created, so a write that made it through the link
                      // would add a name to the listing.
                      std::filesystem::create_symlink(testing_support::fs_path(p + ".gone"), testing_support::fs_path(p), ec);
                    }, platform::FileFault::missing},
        RefusalCase{"ReadOnlyEvenForRoot",
                    [](const std::string& p) {
                      write_file(p, testing_support::mpeg_audio(8));
                      testing_support::make_read_only(p);
                    }, platform::FileFault::read_only},
        RefusalCase{"EmptyFile", [](const std::string& p) { write_file(p, ""); }, platform::FileFault::not_mpeg},
        RefusalCase{"TextFile", [](const std::string& p) { write_file(p, "This is not music.\n"); }, platform::FileFault::not_mpeg},
        RefusalCase{"OnlyATag",
                    [](const std::string& p) { write_file(p, id3v2_header(100) + std::string(100, '\0')); }, platform::FileFault::not_mpeg},
        RefusalCase{"TagSizePastTheEnd",
                    [](const std::string& p) {
                      // The header claims 1,048,576 bytes of tag, but the few frames after it end
                      // long before that.
                      write_file(p, id3v2_header(1 << 20) + testing_support::mpeg_audio(8));
                    }, platform::FileFault::not_mpeg},
        RefusalCase{"OneLoneFrameHeader",  // a frame's successor must check out too
                    [](const std::string& p) { write_file(p, "\xFF\xFB\x90\x00" + std::string(600, 'x')); }, platform::FileFault::not_mpeg},
        RefusalCase{"TagAfterJunk",
                    [](const std::string& p) {
                      // The four bytes of junk put the tag header at offset 4 instead of 0.
                      write_file(p, "junk" + id3v2_header(20) + std::string(20, '\0') +
                                        testing_support::mpeg_audio(8));
                    }, platform::FileFault::not_mpeg}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST(WriteRefusal, NullArgumentsAreRefused) {
  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::tag_lib_write(nullptr, &info, 1, 1), 0);
  EXPECT_EQ(tags::tag_lib_write("", &info, 1, 1), 0);
  TempDir dir;
  // Real audio, so that the null info is the only reason left to refuse.
  write_file(dir / "Track01.mp3", testing_support::mpeg_audio(8));
  EXPECT_EQ(tags::tag_lib_write((dir / "Track01.mp3").c_str(), nullptr, 1, 1), 0);
}

// Windows has no FIFOs in its folders (and no fork).
#ifndef _WIN32
// In a child, so that a write that blocks on the FIFO fails the test instead of hanging it.
TEST(WriteRefusal, FifoDoesNotHang) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGALRM's default action kills a blocked child after 10 seconds, which ends the parent's
    // waitpid and makes WIFEXITED false.
    alarm(10);
    // _exit skips destructors and exit handlers, so the child leaves the folder to the parent.
    // Status 0 means the write was refused.
    _exit(write_tags(path, sample_info()) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the write hung on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}
#endif

}  // namespace
