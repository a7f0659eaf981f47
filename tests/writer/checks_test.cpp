/*
 * Presses the write command on the fixture's form and compares what the scripted shell was shown
 * with what reached the tag writer. Parameterised cases change a few fields and expect one error,
 * no question at all, or a run of questions cut off by a No. Answers are queued before the click,
 * because the questions come up while the handler runs. The remaining tests cover the row list put
 * in front of the long-title question, counts that are not integers, and a file count of zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "writer/checks.h"
#include "write_fixture.h"

namespace writer_test {
namespace {

using toolkit::Answer;
using toolkit::Icon;

const std::string kNoYear = "ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？";
// The question starts with the row numbers, each followed by a comma, so rows 3 and 12 give
// "3,12," and then this text.
const std::string kTitlesSuffix = "曲目の曲名が30文字を超過しています。このまま継続しますか？";
const std::string kLongArtist = "ｱｰﾃｨｽﾄ名が30文字を超過しています。このまま継続しますか？";
const std::string kLongAlbum = "ｱﾙﾊﾞﾑ名が30文字を超過しています。このまま継続しますか？";
const std::string kLongGenre = "ｼﾞｬﾝﾙ名が30文字を超過しています。このまま継続しますか？";
const std::string kNeedArtist = "ｱｰﾃｨｽﾄ名と曲名を指定して下さい";
const std::string kNeedAlbum = "ｱﾙﾊﾞﾑ名と曲名を指定して下さい";

// One byte over the limit of 30.
const std::string k31(31, 'a');
// Sixteen characters but 32 bytes in Shift-JIS. It is expected to count as too long, so the limit
// is on bytes although the messages speak of characters.
const std::string kFullWidth16 = [] {
  std::string s;
  for (int i = 0; i < 16; ++i) s += "\x82\xa0";  // あ
  return s;
}();

struct ErrorCase {
  const char* name;
  std::function<void(TfrmMain&)> change;
  std::string message;
  // GoogleTest finds this by argument-dependent lookup and shows the case's name on a failure;
  // without it the struct would be printed as raw bytes.
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ChecksErrors : public WriteTest, public ::testing::WithParamInterface<ErrorCase> {};

// Each case also breaks a later check, and the year is empty: the first failing check alone speaks.
TEST_P(ChecksErrors, FirstFailingCheckEndsTheCommandWithItsError) {
  form.edtYear.set_text("");
  GetParam().change(form);
  form.sbtnExecClick();

  // Fatal, because the lines below index the first message.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, GetParam().message);
  EXPECT_EQ(shell.messages[0].caption, "Tunaro");
  EXPECT_EQ(shell.messages[0].icon, Icon::error);
  EXPECT_EQ(shell.messages[0].buttons, toolkit::Buttons::ok);
  EXPECT_TRUE(tags.written.empty());
  // The command ends before the window is even put into its busy state.
  EXPECT_TRUE(shell.busy_changes.empty());
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Order, ChecksErrors,
    ::testing::Values(
        ErrorCase{"NoAsx",
                  [](TfrmMain& f) {
                    f.edtASX.set_text("");
                    f.edtBase.set_text("");
                  },
                  "曲情報(*.asx)を読み込んで下さい"},
        ErrorCase{"NoSeries",
                  [](TfrmMain& f) {
                    f.edtBase.set_text("");
                    // Four tunes also disagree with the file count, yet the missing series has to
                    // be reported first.
                    f.edtAsxNum.set_text("4");
                  },
                  "編集するMP3の先頭ﾌｧｲﾙを指定して下さい"},
        ErrorCase{"CountsDiffer",
                  [](TfrmMain& f) {
                    f.edtAsxNum.set_text("4");
                    f.cmbRename.set_item_index(1);
                    f.edtArtist.set_text("");
                  },
                  "曲情報から得た曲数とMP3のファイル数が違います"},
        ErrorCase{"Mode1NoArtist",
                  [](TfrmMain& f) {
                    f.cmbRename.set_item_index(1);
                    f.edtArtist.set_text("");
                  },
                  kNeedArtist},
        ErrorCase{"Mode1NoTitleInLastRow",
                  [](TfrmMain& f) {
                    f.cmbRename.set_item_index(1);
                    // Row 3 is the last one that counts here, so the title check has to run to the
                    // end and not stop after the first row.
                    f.StringGrid1.set_cell(1, 3, "");
                  },
                  kNeedArtist},
        ErrorCase{"Mode2NoAlbum",
                  [](TfrmMain& f) {
                    f.cmbRename.set_item_index(2);
                    f.edtAlbum.set_text("");
                  },
                  kNeedAlbum},
        ErrorCase{"Mode3NoTitle",
                  [](TfrmMain& f) {
                    f.cmbRename.set_item_index(3);
                    f.StringGrid1.set_cell(1, 2, "");
                  },
                  kNeedAlbum}),
    [](const auto& test) { return std::string(test.param.name); });

struct PassCase {
  const char* name;
  std::function<void(TfrmMain&)> change;
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class ChecksPass : public WriteTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ChecksPass, GoesOnToWriteWithoutAQuestion) {
  GetParam().change(form);
  form.sbtnExecClick();

  EXPECT_EQ(tags.written.size(), 3u);
  // Other notices may appear, but a question would mean that a value on the boundary was taken as
  // over it.
  for (const auto& m : shell.messages) EXPECT_NE(m.icon, Icon::question) << m.text;
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages.back().text, kDone);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ChecksPass,
    ::testing::Values(
        PassCase{"CountsAgreeWhateverTheirDigits", [](TfrmMain& f) { f.edtAsxNum.set_text("03"); }},
        PassCase{"Mode0TakesEmptyTexts",
                 [](TfrmMain& f) {
                   f.edtArtist.set_text("");
                   f.edtAlbum.set_text("");
                   f.StringGrid1.set_cell(1, 2, "");
                 }},
        PassCase{"Mode1TakesAnEmptyAlbum",
                 [](TfrmMain& f) {
                   f.cmbRename.set_item_index(1);
                   f.edtAlbum.set_text("");
                 }},
        PassCase{"Mode2TakesAnEmptyArtist",
                 [](TfrmMain& f) {
                   f.cmbRename.set_item_index(2);
                   f.edtArtist.set_text("");
                 }},
        PassCase{"Mode3TakesAnEmptyArtist",
                 [](TfrmMain& f) {
                   f.cmbRename.set_item_index(3);
                   f.edtArtist.set_text("");
                 }},
        PassCase{"ABlankTitleIsNotEmpty",
                 [](TfrmMain& f) {
                   f.cmbRename.set_item_index(1);
                   // A single space is enough for a title: the check does not trim.
                   f.StringGrid1.set_cell(1, 1, " ");
                 }},
        PassCase{"ThirtyBytesEverywhere",
                 [](TfrmMain& f) {
                   // Both kinds of text are exactly at the limit: 30 one-byte characters, and 15
                   // two-byte ones making 30 bytes. Neither may raise a question.
                   const std::string s30(30, 'x');
                   std::string fw15;
                   for (int i = 0; i < 15; ++i) fw15 += "\x83\x5c";  // ソ
                   f.edtArtist.set_text(s30);
                   f.edtAlbum.set_text(fw15);
                   f.edtGenre.set_text(s30);
                   f.StringGrid1.set_cell(1, 1, fw15);
                   f.StringGrid1.set_cell(1, 3, s30);
                 }},
        PassCase{"ATitleBeyondTheFileCountIsNotChecked",
                 [](TfrmMain& f) { f.StringGrid1.set_cell(1, 4, std::string(40, 'x')); }}),
    [](const auto& test) { return std::string(test.param.name); });

// Year empty, titles 3 and 12 long, artist, album and genre long: five questions in this order.
void ask_everything(TfrmMain& f) {
  f.edtMp3Num.set_text("12");
  f.edtAsxNum.set_text("12");
  for (int row = 1; row <= 12; ++row) f.StringGrid1.set_cell(1, row, "t");
  f.StringGrid1.set_cell(1, 3, k31);
  // The last row, so the list has to reach the file count and show a two-digit number.
  f.StringGrid1.set_cell(1, 12, kFullWidth16);
  f.edtYear.set_text("");
  f.edtArtist.set_text(k31);
  f.edtAlbum.set_text(kFullWidth16);
  f.edtGenre.set_text(k31);
}

// Must stay below the texts it copies, since objects at namespace scope in one file are
// initialised from top to bottom.
const std::vector<std::string> kQuestions{kNoYear, "3,12," + kTitlesSuffix, kLongArtist, kLongAlbum, kLongGenre};

class ChecksQuestions : public WriteTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ChecksQuestions, NoEndsTheCommandWithNothingWritten) {
  ask_everything(form);
  // The index of the question answered with No. For 2, two Yes answers and a No are queued, and
  // the first three questions are expected.
  const std::size_t no_at = GetParam();
  for (std::size_t k = 0; k < no_at; ++k) shell.queue_answer(Answer::yes);
  shell.queue_answer(Answer::no);
  form.sbtnExecClick();

  EXPECT_EQ(shell.texts(),
            std::vector<std::string>(kQuestions.begin(), kQuestions.begin() + static_cast<long>(no_at) + 1));
  for (const auto& m : shell.messages) {
    EXPECT_EQ(m.icon, Icon::question);
    EXPECT_EQ(m.buttons, toolkit::Buttons::yes_no);
    EXPECT_EQ(m.caption, "Tunaro");
  }
  EXPECT_TRUE(tags.written.empty());
  // The No was really used, so the command did not stop before reaching that question.
  EXPECT_TRUE(shell.script_used_up());
}

// The upper end is excluded: 0 to 4, one run for each entry of kQuestions. A sixth question would
// need a 6 here.
INSTANTIATE_TEST_SUITE_P(AtEachQuestion, ChecksQuestions, ::testing::Range<std::size_t>(0, 5));

TEST_F(WriteTest, EveryAnswerButNoGoesOn) {
  ask_everything(form);
  // The raised count makes the command work on twelve tunes, so these need files as well.
  for (int n = 4; n <= 12; ++n) testing_support::write_file(path(n), "file");
  // Closing a question without choosing counts as going on; only No stops the command.
  for (auto answer : {Answer::yes, Answer::closed, Answer::yes, Answer::closed, Answer::yes})
    shell.queue_answer(answer);
  form.sbtnExecClick();

  auto expected = kQuestions;
  expected.push_back(kDone);
  EXPECT_EQ(shell.texts(), expected);
  EXPECT_EQ(shell.messages.back().icon, Icon::information);
  EXPECT_EQ(tags.written.size(), 12u);
}

TEST(OverlongTitleList, NamesEveryRowUncut) {
  toolkit::StringGrid grid(2, 30);
  std::string expected;
  for (int row = 1; row <= 99; ++row) {
    grid.set_cell(1, row, k31);
    expected += std::to_string(row) + ",";
  }
  // Nine one-digit rows take 2 characters each and ninety two-digit rows take 3: 18 + 270 = 288.
  EXPECT_EQ(expected.size(), 288u);
  EXPECT_EQ(writer::overlong_title_list(grid, 99), expected);
  // The count limits the rows looked at, not the grid's contents: with 0 the long titles are still
  // there but none is listed.
  EXPECT_EQ(writer::overlong_title_list(grid, 0), "");
}

TEST_F(WriteTest, ALongTitleQuestionIsNeverCut) {
  form.edtMp3Num.set_text("99");
  form.edtAsxNum.set_text("99");
  std::string list;
  for (int row = 1; row <= 99; ++row) {
    form.StringGrid1.set_cell(1, row, k31);
    list += std::to_string(row) + ",";
  }
  // One answer is enough: the title question is the first to come up, and No ends the command
  // there.
  shell.queue_answer(Answer::no);
  form.sbtnExecClick();
  EXPECT_EQ(shell.texts(), std::vector<std::string>{list + kTitlesSuffix});
}

struct ConvertCase {
  const char* mp3_num;
  const char* asx_num;
  const char* shown;
};

// The error leaves the handler; whoever runs the loop shows it. Nothing is asked or written first.
TEST_F(WriteTest, ACountThatIsNoIntegerLeavesTheHandlerMp3CountFirst) {
  // With both counts bad, the MP3 count is the one named. An empty field is an error too and does
  // not pass as zero.
  for (const auto& c : {ConvertCase{"abc", "x", "'abc' は整数ではありません"},
                        ConvertCase{"03", "x", "'x' は整数ではありません"},
                        ConvertCase{"", "3", "'' は整数ではありません"}}) {
    form.edtMp3Num.set_text(c.mp3_num);
    form.edtAsxNum.set_text(c.asx_num);
    // An empty year would bring up a question, so the empty message list below shows that the
    // counts are converted before anything is asked.
    form.edtYear.set_text("");
    try {
      form.sbtnExecClick();
      // Without this, a handler that returned normally would let the case pass.
      ADD_FAILURE() << "no error for " << c.mp3_num << " / " << c.asx_num;
    } catch (const toolkit::ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.shown);
    }
  }
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(tags.written.empty());
}

TEST_F(WriteTest, AFileCountOfZeroChecksNoRow) {
  // "00" and "0" are both zero, so the counts agree and the command gets past that comparison.
  form.edtMp3Num.set_text("00");
  form.edtAsxNum.set_text("0");
  form.cmbRename.set_item_index(1);
  // Mode 1 refuses an empty artist when there are rows to check; with no rows, neither this nor
  // the 40-byte title below may be reported.
  form.edtArtist.set_text("");
  set_titles({std::string(40, 'x')});
  form.sbtnExecClick();
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kNothingToWrite});
  EXPECT_TRUE(tags.written.empty());
}

}  // namespace
}  // namespace writer_test
