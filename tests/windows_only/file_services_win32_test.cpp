// The Win32 file services on real files under the Windows API: the read-only attribute, the
// rename that never replaces (and one that changes only the case), the durable replacement
// of a growing tag, and a file another program holds open.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/file_access.h"
#include "support/injected_faults.h"
#include "platform/owned_file.h"
#include "platform/rename.h"
#include "platform/utf16_win32.h"
#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;
using platform::wide_path;

WIN32_FILE_ATTRIBUTE_DATA attributes_of(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data)) << path;
  return data;
}

std::uint64_t ticks(const FILETIME& t) { return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

// Another program holding the file open, sharing it only as share_mode allows.
platform::OwnedFile hold_open(const std::string& path, DWORD share_mode) {
  platform::OwnedFile file(CreateFileW(wide_path(path).c_str(), GENERIC_READ, share_mode, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(file) << "cannot hold " << path << " open: " << GetLastError();
  return file;
}

TEST(Win32Paths, FoldersNamedInAnyScriptWork) {
  TempDir dir;
  // Greek, Hangul and an emoji: none of them has a Shift-JIS form.
  const std::string folder = dir / "Ωμέγα 한국어 \xF0\x9F\x8E\xB5";
  ASSERT_TRUE(testing_support::make_folder(folder));
  const std::string path = folder + "\\Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(30);
  write_file(path, audio);
  EXPECT_TRUE(platform::can_read_write(path));
  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(audio_of(read_file(path)), audio);
  EXPECT_EQ(platform::rename_no_replace(path, folder + "/\xE6\x9B\xB2.mp3"), platform::FileFault::none);  // either slash
  EXPECT_EQ(listing(folder), "\xE6\x9B\xB2.mp3\n");
}

TEST(Win32Access, TheReadOnlyAttributeMakesAFileReadOnly) {
  TempDir dir;
  write_file(dir / "rw.mp3", "x");
  write_file(dir / "ro.mp3", "x");
  write_file(dir / "hidden.mp3", "x");
  ASSERT_TRUE(testing_support::make_read_only(dir / "ro.mp3"));
  ASSERT_TRUE(SetFileAttributesW(wide_path(dir / "hidden.mp3").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(platform::can_read_write(dir / "rw.mp3"));
  EXPECT_TRUE(platform::can_read_write(dir / "hidden.mp3"));
  EXPECT_FALSE(platform::can_read_write(dir / "ro.mp3"));
  // Refused by the attribute itself: under Wine the system would still let it be written.
  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag((dir / "ro.mp3").c_str(), &info, 1, 1), platform::FileFault::read_only);
  EXPECT_EQ(read_file(dir / "ro.mp3"), "x");
  SetFileAttributesW(wide_path(dir / "ro.mp3").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32Rename, ANameThatDiffersOnlyInCaseRenamesTheFileItself) {
  TempDir dir;
  write_file(dir / "(album)Title.mp3", "audio");
  ASSERT_EQ(platform::rename_no_replace(dir / "(album)Title.mp3", dir / "(Album)Title.mp3"), platform::FileFault::none);
  EXPECT_EQ(listing(dir.path()), "(Album)Title.mp3\n");
  EXPECT_EQ(read_file(dir / "(Album)Title.mp3"), "audio");
  // The very same name changes nothing and is refused like any existing name.
  EXPECT_EQ(platform::rename_no_replace(dir / "(Album)Title.mp3", dir / "(Album)Title.mp3"), platform::FileFault::name_exists);
  EXPECT_EQ(listing(dir.path()), "(Album)Title.mp3\n");
}

TEST(Win32Rename, AnotherFileWhoseNameDiffersOnlyInCaseIsNeverReplaced) {
  TempDir dir;
  write_file(dir / "a.mp3", "first");
  write_file(dir / "B.mp3", "second");
  EXPECT_EQ(platform::rename_no_replace(dir / "a.mp3", dir / "b.mp3"), platform::FileFault::name_exists);
  EXPECT_EQ(read_file(dir / "a.mp3"), "first");
  EXPECT_EQ(read_file(dir / "B.mp3"), "second");
  EXPECT_EQ(listing(dir.path()), "B.mp3\na.mp3\n");
}

class Win32Replacement : public testing::Test {
 protected:
  void SetUp() override { write_file(path, audio); }

  TempDir dir;
  std::string path = dir / "Track01.mp3";
  std::string audio = testing_support::mpeg_audio(60, 42);
};

TEST_F(Win32Replacement, AGrowingTagKeepsTheAttributesAndCreationTime) {
  ASSERT_TRUE(SetFileAttributesW(wide_path(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  const auto id_before = testing_support::file_id_of(path);
  const WIN32_FILE_ATTRIBUTE_DATA before = attributes_of(path);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a new file would get a later creation time

  ASSERT_NE(write_tags(path, sample_info()), 0);

  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  EXPECT_GT(id3v2_size(bytes), 0u);
  EXPECT_NE(testing_support::file_id_of(path), id_before);  // a new file, not shifted in place
  const WIN32_FILE_ATTRIBUTE_DATA after = attributes_of(path);
  EXPECT_EQ(after.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), FILE_ATTRIBUTE_HIDDEN);
  // Wine keeps no creation time on a Linux file system: a new file always shows its own.
  if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    EXPECT_EQ(ticks(after.ftCreationTime), ticks(before.ftCreationTime));
  }
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

TEST_F(Win32Replacement, AnIoErrorAtTheReplaceLeavesTheOldFileByteForByte) {
  const testing_support::InjectedFault broken(testing_support::Step::replace_file, [](std::int64_t) { return EIO; });
  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::io_error);
  EXPECT_EQ(read_file(path), audio);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

// A player holds the file: without write sharing nothing may be written (in place or by
// replacing); with write but without delete sharing a growing tag cannot replace it.
TEST_F(Win32Replacement, AFileAnotherProgramHoldsOpenIsASharingViolation) {
  for (const DWORD share : {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
    SCOPED_TRACE(share);
    const platform::OwnedFile player = hold_open(path, share);
    const tags::TagInfo info = sample_info();
    EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::in_use);
    EXPECT_EQ(read_file(path), audio);
    EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  }
}

}  // namespace
