/*
 * Runs the write command with a scripted shell that records each progress report and asks for a
 * stop after a chosen number of them. Tags are written for the whole series before the first
 * rename, so one running count can place the stop in either phase. Each case then compares the tag
 * writes, the names on disk, the closing notice and the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/files.h"
#include "write_fixture.h"

// The user's stop between two files: the file being worked on is finished, nothing after it is
// touched, and the closing notice says what was done.
namespace writer_test {
namespace {

using toolkit::Progress;
using writer::WriteOutcome;

std::map<std::string, std::string> names_on_disk(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(folder)))
    files[entry.path().filename().string()] = testing_support::read_file(entry.path().string());
  return files;
}

TEST_F(WriteTest, ProgressNamesEachFileOfEachPhaseBeforeItIsBegun) {
  form.cmbRename.set_item_index(1);
  form.sbtnExecClick();
  // Three files in two phases; the loop below indexes all six.
  ASSERT_EQ(shell.progress_shown.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const Progress& shown = shell.progress_shown[static_cast<std::size_t>(i)];
    EXPECT_EQ(shown.phase, i < 3 ? Progress::Phase::tags : Progress::Phase::renames);
    EXPECT_EQ(shown.index, i % 3 + 1);
    EXPECT_EQ(shown.count, 3);
    // The rename phase reports the old path too: i = 4 is the second rename and shows Track02.mp3.
    EXPECT_EQ(shown.path, path(i % 3 + 1));
  }
  EXPECT_EQ(shell.texts().back(), kDone);
}

TEST_F(WriteTest, StopEndsThePhaseBetweenTwoFilesAndTheNoticeSaysWhatWasDone) {
  struct Case {
    const char* name;
    int rename_mode;
    // With renaming on, 5 means three tags and two renames.
    int stop_after;  // files whose progress was shown when the stop comes
    bool first_fails;
    // Counts attempted writes, failed ones included: the last case has 2 here while its notice
    // says 1 was written.
    std::size_t tagged;
    std::map<std::string, std::string> names;
    std::string notice;
    // A failed file outweighs the stop, as the last case shows.
    WriteOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"before the first file", 0, 0, false, 0,
       {{"Track01.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"Track03.mp3", "file 3"}},
       "中止しました\n3個のﾌｧｲﾙのうち0個に書き込みました", WriteOutcome::stopped},
      {"after the first tag, renaming asked", 1, 1, false, 1,
       {{"Track01.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"Track03.mp3", "file 3"}},
       "中止しました\n3個のﾌｧｲﾙのうち1個に書き込みました", WriteOutcome::stopped},
      {"after two renames", 1, 5, false, 3,
       {{"(ABC)One.mp3", "file 1"}, {"(ABC)Two.mp3", "file 2"}, {"Track03.mp3", "file 3"}},
       "中止しました\n3個のﾌｧｲﾙのうち3個に書き込み、2個のﾌｧｲﾙ名を変更しました", WriteOutcome::stopped},
      {"after a failed file", 0, 2, true, 2,
       {{"Track01.mp3", "file 1"}, {"Track02.mp3", "file 2"}, {"Track03.mp3", "file 3"}},
       "中止しました\n3個のﾌｧｲﾙのうち1個に書き込みました\n3個のﾌｧｲﾙのうち1個の書き込みに失敗しました",
       WriteOutcome::failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This clears the failing paths and replaces the shell, so both are set up after it.
    start_again();
    if (c.first_fails) tags.failing.insert(path(1));
    form.cmbRename.set_item_index(c.rename_mode);
    shell.stop_after = c.stop_after;

    form.sbtnExecClick();
    EXPECT_EQ(tags.written.size(), c.tagged);
    EXPECT_EQ(names_on_disk(dir.path()), c.names);
    ASSERT_FALSE(shell.messages.empty());
    EXPECT_EQ(shell.messages.back().text, c.notice);
    EXPECT_EQ(shell.messages.back().icon, toolkit::Icon::information);
    // The box for the failed file comes before the notice.
    EXPECT_EQ(shell.messages.size(), c.first_fails ? 2u : 1u);
    EXPECT_EQ(form.last_write_outcome(), c.outcome);
    expect_not_busy();
  }
}

}  // namespace
}  // namespace writer_test
