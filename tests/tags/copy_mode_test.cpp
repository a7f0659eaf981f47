#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/injected_faults.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// A growing write gives the new file the old one's permission bits, set-id bits included, and
// those the umask would take away.
TEST(CopyMode, KeepsThePermissionBitsWhenGrowing) {
  const mode_t umask_before = ::umask(022);
  for (const mode_t mode : {0644, 0600, 0640, 0666, 0777, 02755, 04744, 01666}) {
    TempDir dir;
    const std::string path = dir / "Track01.mp3";
    write_file(path, testing_support::mpeg_audio(60, 4));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_NE(write_tags(path, sample_info()), 0) << std::oct << mode;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_GT(id3v2_size(read_file(path)), 0u) << std::oct << mode;
  }
  ::umask(umask_before);
}

// A file system without Unix permissions (FAT through FUSE answers ENOSYS) has no mode to
// keep: the write goes on. Where the mode exists and cannot be set, the write fails and the
// old file stays.
TEST(CopyMode, OnlyAFileSystemWithoutPermissionsMayLeaveItOut) {
  const mode_t umask_before = ::umask(022);
  for (const auto& [error, writes] : std::vector<std::pair<int, bool>>{{ENOSYS, true}, {EOPNOTSUPP, true}, {EPERM, false}, {EIO, false}}) {
    TempDir dir;
    const std::string path = dir / "Track01.mp3";
    const std::string audio = testing_support::mpeg_audio(60, 4);
    write_file(path, audio);
    // A mode the new file cannot be made with (the umask takes the bits away): it must be set.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const testing_support::InjectedFault no_mode(testing_support::Step::copy_mode, [&](std::int64_t) { return error; });

    EXPECT_EQ(write_tags(path, sample_info()) != 0, writes) << error;

    EXPECT_EQ(no_mode.hits(), 1) << error;
    EXPECT_EQ(audio_of(read_file(path)), audio) << error;
    if (!writes) {
      EXPECT_EQ(read_file(path), audio) << error;
    }
    EXPECT_EQ(listing(dir.path()), "Track01.mp3\n") << error;
  }
  ::umask(umask_before);
}

// And the owner: a file of another user's stays theirs when root writes it.
TEST(CopyMode, KeepsTheOwnerWhenGrowing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60, 42));
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  ASSERT_NE(write_tags(path, sample_info()), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 1234u);
  EXPECT_EQ(after.st_gid, 5678u);
}

}  // namespace
