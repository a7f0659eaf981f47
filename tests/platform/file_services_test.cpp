/*
 * Checks two file services against real files in a fresh temporary folder: which fault, if any,
 * stands in the way of writing a path, and a rename that refuses a name already taken. Faults come
 * back as a FileFault, none meaning success. The rename test also reads the files back, since the
 * right answer alone would not show that their contents survived.
 */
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

  using platform::FileFault;
  EXPECT_EQ(platform::access_fault(dir / "rw.mp3"), FileFault::none);
  // On Linux, root passes an ordinary write check whatever the mode bits say, so this holds for
  // root only if the answer comes from the file's own permissions.
  EXPECT_EQ(platform::access_fault(dir / "ro.mp3"), FileFault::read_only);
  EXPECT_EQ(platform::access_fault(dir / "dir.mp3"), FileFault::not_regular);
  EXPECT_EQ(platform::access_fault(dir / "fifo.mp3"),
            testing_support::has_fifos ? FileFault::not_regular : FileFault::missing);
  EXPECT_EQ(platform::access_fault(dir / "missing.mp3"), FileFault::missing);
  EXPECT_EQ(platform::access_fault(dir / "gone/Track01.mp3"), FileFault::missing);
  EXPECT_TRUE(platform::can_read_write(dir / "rw.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "ro.mp3"));
}

TEST(RenameNoReplace, NeverDestroysAnExistingFile) {
  TempDir dir;
  write_file(dir / "a", "first");
  write_file(dir / "b", "second");

  EXPECT_EQ(platform::rename_no_replace(dir / "a", dir / "b"), platform::FileFault::name_exists);
  EXPECT_EQ(read_file(dir / "a"), "first");
  EXPECT_EQ(read_file(dir / "b"), "second");

  // The refusal above left the source whole, so the same file can now move to a free name.
  EXPECT_EQ(platform::rename_no_replace(dir / "a", dir / "c"), platform::FileFault::none);
  EXPECT_EQ(read_file(dir / "c"), "first");
  EXPECT_FALSE(testing_support::exists(dir / "a"));

  EXPECT_EQ(platform::rename_no_replace(dir / "missing", dir / "d"), platform::FileFault::missing);
  EXPECT_EQ(platform::rename_no_replace(dir / "c", dir / std::string(300, 'n')), platform::FileFault::bad_name);  // name too long
  EXPECT_EQ(read_file(dir / "c"), "first");
}

}  // namespace
