#include <gtest/gtest.h>

#include "writer/write_fixture.h"

// How the command ended, for whoever runs it without a window: a stop at a check or a question,
// every file done, or a file that failed. The messages stay as they are.
namespace {

using writer::WriteOutcome;
using writer_test::WriteTest;

TEST_F(WriteTest, OutcomeOfEachWayTheCommandEnds) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::optional<WriteOutcome> outcome;
  };
  const std::vector<Case> cases = {
      {"every file written", [] {}, WriteOutcome::completed},
      {"a check", [this] { form.edtASX.set_text(""); }, WriteOutcome::stopped},
      {"a question answered No",
       [this] {
         form.edtYear.set_text("");
         shell.queue_answer(toolkit::Answer::no);
       },
       WriteOutcome::stopped},
      {"a question answered Yes",
       [this] {
         form.edtYear.set_text("");
         shell.queue_answer(toolkit::Answer::yes);
       },
       WriteOutcome::completed},
      {"a tag that fails", [this] { tags.failing.insert(path(2)); }, WriteOutcome::failed},
      {"a rename that fails",
       [this] {
         set_titles({"Same", "Same", "Other"});
         form.cmbRename.set_item_index(1);
       },
       WriteOutcome::failed},
      {"a file of the series gone before the write",
       [this] { std::filesystem::remove(path(3)); }, WriteOutcome::failed},
      {"every file of the series gone before the write",
       [this] {
         for (int n = 1; n <= 3; ++n) std::filesystem::remove(path(n));
       },
       WriteOutcome::stopped},
      {"a field that is not a number", [this] { form.edtMp3Num.set_text("x"); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_again();
    form.cmbRename.set_item_index(0);
    c.arrange();
    try {
      form.sbtnExecClick();
    } catch (const toolkit::ConvertError&) {
    }
    EXPECT_EQ(form.last_write_outcome(), c.outcome);
    EXPECT_TRUE(shell.script_used_up());
  }
}

// A second run is judged on its own, not on what the first one showed.
TEST_F(WriteTest, OutcomeIsThatOfTheLastRun) {
  tags.failing.insert(path(1));
  form.sbtnExecClick();
  EXPECT_EQ(form.last_write_outcome(), WriteOutcome::failed);
  tags.failing.clear();
  form.sbtnExecClick();
  EXPECT_EQ(form.last_write_outcome(), WriteOutcome::completed);
  form.edtBaseNum.set_text("");
  EXPECT_THROW(form.sbtnExecClick(), toolkit::ConvertError);
  EXPECT_EQ(form.last_write_outcome(), std::nullopt);
}

}  // namespace
