#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/injected_faults.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// A growing write gives the new file the old one's mode. A file system without Unix
// permissions (FAT through FUSE answers ENOSYS) has no mode to keep: the write goes on. Where
// the mode exists and cannot be set, the write fails and the old file stays.
TEST(CopyMode, OnlyAFileSystemWithoutPermissionsMayLeaveItOut) {
  for (const auto& [error, writes] : std::vector<std::pair<int, bool>>{{ENOSYS, true}, {EOPNOTSUPP, true}, {EPERM, false}, {EIO, false}}) {
    TempDir dir;
    const std::string path = dir / "Track01.mp3";
    const std::string audio = testing_support::mpeg_audio(60, 4);
    write_file(path, audio);
    const platform::InjectedFault no_mode(platform::Step::copy_mode, [&](std::int64_t) { return error; });

    EXPECT_EQ(write_tags(path, sample_info()) != 0, writes) << error;

    EXPECT_EQ(no_mode.hits(), 1) << error;
    EXPECT_EQ(audio_of(read_file(path)), audio) << error;
    if (!writes) {
      EXPECT_EQ(read_file(path), audio) << error;
    }
    EXPECT_EQ(listing(dir.path()), "Track01.mp3\n") << error;
  }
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
