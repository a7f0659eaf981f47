/*
 * Checks how a path is split at its folder and how a new file name is put together, then runs the
 * write command on real files in a temporary folder. The command tests pick a rename mode in the
 * form, click the execute button, and compare the names and contents on disk and the boxes in the
 * scripted shell with what is expected. Each file holds its own "file n", so a swapped or
 * overwritten file shows even under a right name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "support/files.h"
#include "write_fixture.h"
#include "writer/renaming.h"

namespace writer_test {
namespace {

using platform::PathRule;

struct FolderCase {
  std::string base;
  PathRule rule;
  // No value means the path has no separator; an empty text means the only one is its first
  // character: "Track" against "/Track".
  std::optional<std::string> folder;
};

// A backslash separates only under the Windows rule. No byte of a multi-byte UTF-8 character is a
// slash or backslash, so ソ and 表 cannot be cut in two.
TEST(FolderPart, EndsAtTheLastSeparatorOfItsRule) {
  for (const auto& c : {
           FolderCase{"/music/album/Track", PathRule::posix, "/music/album"},
           FolderCase{"/Track", PathRule::posix, ""},
           FolderCase{"Track", PathRule::posix, std::nullopt},
           FolderCase{"C:\\music\\Track", PathRule::posix, std::nullopt},
           FolderCase{"/music/\xe3\x82\xbd/Track", PathRule::posix, "/music/\xe3\x82\xbd"},  // ソ in UTF-8
           FolderCase{"C:\\music\\Track", PathRule::windows, "C:\\music"},
           // UTF-8 on Windows too, and either slash separates.
           FolderCase{"C:\\music\\ソ\\表Track", PathRule::windows, "C:\\music\\ソ"},
           FolderCase{"ソ", PathRule::windows, std::nullopt},
           FolderCase{"C:/music/Track", PathRule::windows, "C:/music"},
           FolderCase{"C:\\music/a\\Track", PathRule::windows, "C:\\music/a"},
       }) {
    SCOPED_TRACE(c.base);
    const auto folder = writer::folder_part(c.base, c.rule);
    EXPECT_EQ(folder ? std::optional<std::string>(*folder) : std::nullopt, c.folder);
  }
}

// The slash of "AC/DC" stays: forbidden characters are not replaced at this step. The number shows
// only with album_and_number, padded to two digits.
TEST(AssembleName, FormatOfEachMode) {
  EXPECT_EQ(writer::assemble_name(writer::RenameMode::artist, "AC/DC", "XYZ", "Two", 3), "(AC/DC)Two.mp3");
  EXPECT_EQ(writer::assemble_name(writer::RenameMode::album, "ABC", "XYZ", "Two", 3), "(XYZ)Two.mp3");
  EXPECT_EQ(writer::assemble_name(writer::RenameMode::album_and_number, "ABC", "XYZ", "Two", 3), "(XYZ-03)Two.mp3");
  EXPECT_EQ(writer::assemble_name(writer::RenameMode::album_and_number, "ABC", "XYZ", "Two", 12), "(XYZ-12)Two.mp3");
}

class RenameTest : public WriteTest {
 protected:
  // The fixture's path(n) under a second name, for use where a parameter called path hides it, as
  // in the on_write callback below.
  std::string old_path(int n) const { return path(n); }

  // Every name in the folder with the content of its file.
  std::map<std::string, std::string> on_disk() const {
    std::map<std::string, std::string> files;
    // Directory order is unspecified; the map sorts by name, so results compare equal whatever the
    // order.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      files[entry.path().filename().string()] = testing_support::read_file(entry.path().string());
    return files;
  }

  std::string rename_failure(const std::string& old_name, const std::string& new_name) const {
    return "ﾌｧｲﾙ名の変更に失敗しました\n" + (dir / old_name) + "→\n" + (dir / new_name);
  }
};

TEST_F(RenameTest, Mode0TouchesNoFile) {
  form.sbtnExecClick();
  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{
                           {"Track01.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"Track03.mp3", "file 3"}}));
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kDone});
}

// A slash left in "Two/Three" would make "(ABC)Two" a folder, so the full-width form takes its
// place.
TEST_F(RenameTest, Mode1ReplacesWhatANameMayNotHold) {
  form.cmbRename.set_item_index(1);
  set_titles({"One", "Two/Three", "Four?"});
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{{"(ABC)One.mp3", "file 1"},
                                                          {"(ABC)Two／Three.mp3", "file 2"},
                                                          {"(ABC)Four？.mp3", "file 3"}}));
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kDone});
  EXPECT_EQ(shell.messages.back().icon, toolkit::Icon::information);
  expect_not_busy();
}

TEST_F(RenameTest, Mode3NumbersThePositionOfASeriesStartingAt05) {
  // The three files of SetUp() go, so that the folder holds just the series 05 and 06.
  for (int n = 1; n <= 3; ++n) std::filesystem::remove(old_path(n));
  testing_support::write_file(dir / "Track05.mp3", "file 5");
  testing_support::write_file(dir / "Track06.mp3", "file 6");
  form.edtBaseNum.set_text("05");
  form.edtMp3Num.set_text("02");
  form.edtAsxNum.set_text("2");
  // The form takes Shift_JIS bytes while names on disk are compared in UTF-8. The second bytes
  // here, 0x5C and 0x7C, are a backslash and a vertical bar in ASCII, so replacing forbidden
  // characters byte by byte would break 表, ソ and ポ.
  form.edtAlbum.set_text("\x95\x5c");            // 表
  set_titles({"\x8b\xc8 A", "\x83\x5c\x83\x7c"});  // "曲 A", "ソポ"
  form.cmbRename.set_item_index(3);
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{{"(表-01)曲 A.mp3", "file 5"},
                                                          {"(表-02)ソポ.mp3", "file 6"}}));
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kDone});
}

// The first rename takes "(XYZ)Same.mp3". The second must fail rather than overwrite it, or "file
// 1" would be lost, and the third file still gets its new name.
TEST_F(RenameTest, ASecondFileOfTheSameTitleKeepsItsOldName) {
  form.cmbRename.set_item_index(2);
  set_titles({"Same", "Same", "Other"});
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{
                           {"(XYZ)Same.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"(XYZ)Other.mp3", "file 3"}}));
  EXPECT_EQ(shell.texts(),
            (std::vector<std::string>{rename_failure("Track02.mp3", "(XYZ)Same.mp3"), done_with_failures(3, 0, 1)}));
  EXPECT_EQ(shell.messages[0].icon, toolkit::Icon::error);
  expect_not_busy();
}

TEST_F(RenameTest, AFileRemovedAfterTaggingFailsAloneAndAFailedWriteStopsNoRename) {
  form.cmbRename.set_item_index(1);
  tags.failing = {old_path(1)};
  // The callback runs inside the tag write of file 2, so the file is there when the command starts
  // and gone when the rename phase reaches it. File 1 reports a failed write but is renamed all
  // the same.
  tags.on_write = [this](const std::string& path) {
    if (path == old_path(2)) std::filesystem::remove(path);
  };
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{{"(ABC)One.mp3", "file 1"}, {"(ABC)Three.mp3", "file 3"}}));
  EXPECT_EQ(shell.texts(), (std::vector<std::string>{"[" + old_path(1) + "]の書き込みに失敗しました",
                                                     rename_failure("Track02.mp3", "(ABC)Two.mp3"),
                                                     done_with_failures(3, 1, 1)}));
}

TEST_F(RenameTest, ANameTooLongForTheFileSystemFailsWithNothingCut) {
  form.cmbRename.set_item_index(1);
  // With "(ABC)" and ".mp3" the name comes to 309 characters, above the 255 that common file
  // systems allow.
  const std::string long_title(300, 'x');
  set_titles({"One", long_title, "Three"});
  shell.queue_answer(toolkit::Answer::yes);  // the over-long title
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{
                           {"(ABC)One.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"(ABC)Three.mp3", "file 3"}}));
  // The question about the title, the failed rename and the completion notice, in that order.
  ASSERT_EQ(shell.messages.size(), 3u);
  EXPECT_EQ(shell.messages[1].text, rename_failure("Track02.mp3", "(ABC)" + long_title + ".mp3"));
}

TEST_F(RenameTest, ANameWithNoFileSystemFormFailsAndIsNeverGarbled) {
  form.cmbRename.set_item_index(1);
  // The literal is in two pieces because A is a hex digit and would be read as part of the escape.
  set_titles({"One", "\x80" "A", "Three"});  // 0x80 leads a character that has no Unicode form
  form.sbtnExecClick();

  EXPECT_EQ(on_disk(), (std::map<std::string, std::string>{
                           {"(ABC)One.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"(ABC)Three.mp3", "file 3"}}));
  ASSERT_EQ(shell.messages.size(), 2u);
  const std::string& text = shell.messages[0].text;
  EXPECT_EQ(text.substr(0, text.rfind('\n') + 1), "ﾌｧｲﾙ名の変更に失敗しました\n" + old_path(2) + "→\n");
  // The 6 covers the separator and the five characters of "(ABC)". The rest of the new name is
  // checked only for the replacement character, which may appear in the box but not on disk.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1, dir.path().size() + 6), dir / "(ABC)");
  EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(RenameTest, ABasePathWithoutFolderEndsTheCommandBeforeAnyRename) {
  // The bare name "Track" then refers to the fixture's files, so the missing folder part is what
  // ends the command. The old folder comes back before the temporary one is removed.
  const CurrentFolder here(dir.path());
  // The count "00" shows that the base path is refused even when there is no file to rename.
  for (const char* count : {"03", "00"}) {
    SCOPED_TRACE(count);
    shell.messages.clear();
    form.edtBase.set_text("Track");
    form.edtMp3Num.set_text(count);
    form.edtAsxNum.set_text(count);
    form.cmbRename.set_item_index(1);
    form.sbtnExecClick();
    EXPECT_EQ(shell.texts(), std::vector<std::string>{"ﾌｧｲﾙ名変更に失敗しました"});
    EXPECT_EQ(shell.messages[0].icon, toolkit::Icon::error);
    expect_not_busy();
  }
  EXPECT_EQ(on_disk().size(), 3u);
  EXPECT_TRUE(on_disk().count("Track01.mp3"));
}

// The fields still name the series by its old names: one box for the first that is gone, not
// one box a file and phase.
TEST_F(RenameTest, ASecondWriteAfterARenameStopsAtOneBoxAndWritesNothing) {
  form.cmbRename.set_item_index(1);
  form.sbtnExecClick();
  ASSERT_EQ(form.last_write_outcome(), writer::WriteOutcome::completed);
  // This snapshot and the two clears below let the checks at the end see the second run alone.
  const auto renamed = on_disk();
  shell.messages.clear();
  tags.written.clear();

  form.sbtnExecClick();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "[" + old_path(1) + "]に書き込めません");
  EXPECT_EQ(shell.messages[0].detail, "ﾌｧｲﾙがありません");
  EXPECT_EQ(shell.messages[0].icon, toolkit::Icon::error);
  EXPECT_TRUE(tags.written.empty());
  EXPECT_EQ(on_disk(), renamed);
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::stopped);
}

// Here the base path has its folder, so a count of zero ends in the notice that nothing was
// written, not in an error.
TEST_F(RenameTest, AFileCountOfZeroRenamesNothing) {
  form.edtMp3Num.set_text("00");
  form.edtAsxNum.set_text("00");
  form.cmbRename.set_item_index(1);
  form.sbtnExecClick();
  EXPECT_EQ(on_disk().count("Track01.mp3"), 1u);
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kNothingToWrite});
}

}  // namespace
}  // namespace writer_test
