#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_access.h"
#include "platform/rename.h"
#include "support/files.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

TEST(CanReadWrite, CountsOnlyWritableRegularFilesEvenForRoot) {
  TempDir dir;
  write_file(dir / "rw.mp3", "x");
  write_file(dir / "ro.mp3", "x");
  chmod((dir / "ro.mp3").c_str(), 0444);
  mkdir((dir / "dir.mp3").c_str(), 0755);
  mkfifo((dir / "fifo.mp3").c_str(), 0644);

  EXPECT_TRUE(platform::can_read_write(dir / "rw.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "ro.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "dir.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "fifo.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "missing.mp3"));
}

TEST(RenameNoReplace, NeverDestroysAnExistingFile) {
  TempDir dir;
  write_file(dir / "a", "first");
  write_file(dir / "b", "second");

  EXPECT_FALSE(platform::rename_no_replace(dir / "a", dir / "b"));
  EXPECT_EQ(read_file(dir / "a"), "first");
  EXPECT_EQ(read_file(dir / "b"), "second");

  EXPECT_TRUE(platform::rename_no_replace(dir / "a", dir / "c"));
  EXPECT_EQ(read_file(dir / "c"), "first");
  EXPECT_EQ(access((dir / "a").c_str(), F_OK), -1);

  EXPECT_FALSE(platform::rename_no_replace(dir / "missing", dir / "d"));
  EXPECT_FALSE(platform::rename_no_replace(dir / "c", dir / std::string(300, 'n')));  // name too long
  EXPECT_EQ(read_file(dir / "c"), "first");
}

}  // namespace
