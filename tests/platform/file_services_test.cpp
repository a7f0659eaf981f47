#include <gtest/gtest.h>

#include "platform/file_access.h"
#include "platform/rename.h"
#include "support/file_ops.h"
#include "support/files.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

TEST(CanReadWrite, CountsOnlyWritableRegularFilesEvenForRoot) {
  TempDir dir;
  write_file(dir / "rw.mp3", "x");
  write_file(dir / "ro.mp3", "x");
  ASSERT_TRUE(testing_support::make_read_only(dir / "ro.mp3"));
  ASSERT_TRUE(testing_support::make_folder(dir / "dir.mp3"));
  testing_support::make_fifo(dir / "fifo.mp3");  // none on Windows: then simply missing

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

  EXPECT_EQ(platform::rename_no_replace(dir / "a", dir / "b"), platform::FileFault::name_exists);
  EXPECT_EQ(read_file(dir / "a"), "first");
  EXPECT_EQ(read_file(dir / "b"), "second");

  EXPECT_EQ(platform::rename_no_replace(dir / "a", dir / "c"), platform::FileFault::none);
  EXPECT_EQ(read_file(dir / "c"), "first");
  EXPECT_FALSE(testing_support::exists(dir / "a"));

  EXPECT_EQ(platform::rename_no_replace(dir / "missing", dir / "d"), platform::FileFault::missing);
  EXPECT_EQ(platform::rename_no_replace(dir / "c", dir / std::string(300, 'n')), platform::FileFault::bad_name);  // name too long
  EXPECT_EQ(read_file(dir / "c"), "first");
}

}  // namespace
