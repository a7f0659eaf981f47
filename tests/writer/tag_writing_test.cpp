#include <gtest/gtest.h>

#include <stdexcept>

#include "write_fixture.h"
#include "writer/tag_writing.h"

namespace writer_test {
namespace {

// The string constructor that takes a count repeats a single char, so two-byte characters need
// this loop.
std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST_F(WriteTest, OneFullRecordPerFileOfASeriesStartingAt05) {
  for (int n = 5; n <= 7; ++n) testing_support::write_file(path(n), "file");
  form.edtBaseNum.set_text("05");
  // The record takes the genre number from the list and the genre name from the text, so the two
  // may disagree: 13 beside "Jpop".
  form.cmbGenre.set_item_index(13);  // the list's genre 13 while the text names another
  set_titles({std::string(30, 'L'), "Two", ""});
  form.sbtnExecClick();

  ASSERT_EQ(tags.written.size(), 3u);
  const std::string paths[] = {path(5), path(6), path(7)};
  const tags::TagInfo expected[] = {
      record(std::string(30, 'L'), "ABC", "XYZ", "2001", "Track01", 13, "Jpop"),
      // The long title before leaves nothing behind in the next record.
      record("Two", "ABC", "XYZ", "2001", "Track02", 13, "Jpop"),
      record("", "ABC", "XYZ", "2001", "Track03", 13, "Jpop"),
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tags.written[i].path, paths[i]);
    // The whole record is compared, bytes after the end of a text included, so remains of the
    // 30-byte title would show in the second one.
    EXPECT_TRUE(same_bytes(tags.written[i].info, expected[i])) << tags.written[i].info.title;
    EXPECT_EQ(tags.written[i].write_v1, 1);
    EXPECT_EQ(tags.written[i].write_v2, 1);
  }
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kDone});
  EXPECT_EQ(shell.busy_changes, (std::vector<bool>{true, false}));
  expect_not_busy();
}

TEST_F(WriteTest, EmptyAlbumTextsGiveEmptyFields) {
  form.edtArtist.set_text("");
  form.edtAlbum.set_text("");
  form.edtGenre.set_text("");
  form.sbtnExecClick();
  ASSERT_EQ(tags.written.size(), 3u);
  EXPECT_TRUE(same_bytes(tags.written[2].info, record("Three", "", "", "2001", "Track03", 146, "")));
}

struct YearCase {
  const char* typed;
  const char* field;
};

TEST_F(WriteTest, YearAsTypedWhenItIsOneOrMore) {
  // A value below one gives an empty field. Otherwise a text of up to four characters stays as
  // typed, so "+1" and "0999" keep their form. A longer one is replaced by its plain number if
  // that fits: "02001" and "+2001" become "2001", while "12345" still has five digits and leaves
  // the field empty.
  for (const auto& c : {YearCase{"2001", "2001"}, YearCase{"0", ""}, YearCase{"-5", ""}, YearCase{"", ""},
                        YearCase{"+1", "+1"}, YearCase{"0999", "0999"}, YearCase{"02001", "2001"},
                        YearCase{"+2001", "2001"}, YearCase{"12345", ""}}) {
    SCOPED_TRACE(c.typed);
    tags.written.clear();
    form.edtYear.set_text(c.typed);
    // An empty year raises the question about the missing year, which needs a yes to go on.
    if (!*c.typed) shell.queue_answer(toolkit::Answer::yes);
    form.sbtnExecClick();
    ASSERT_EQ(tags.written.size(), 3u);
    for (const auto& w : tags.written) EXPECT_STREQ(w.info.year, c.field);
  }
}

TEST_F(WriteTest, AYearThatIsNoIntegerEndsTheCommandBeforeAnyFile) {
  form.edtYear.set_text("abc");
  EXPECT_THROW(form.sbtnExecClick(), toolkit::ConvertError);
  EXPECT_TRUE(tags.written.empty());
  EXPECT_TRUE(shell.messages.empty());
  expect_not_busy();

  // With no file the year is never used, and so never judged.
  form.edtMp3Num.set_text("00");
  form.edtAsxNum.set_text("00");
  form.sbtnExecClick();
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kNothingToWrite});
  EXPECT_TRUE(tags.written.empty());
}

TEST_F(WriteTest, AFirstSerialNumberThatIsNoIntegerEndsTheCommandBeforeAnyFile) {
  // An empty serial number is a conversion error, not a zero.
  form.edtBaseNum.set_text("");
  EXPECT_THROW(form.sbtnExecClick(), toolkit::ConvertError);
  EXPECT_TRUE(tags.written.empty());
}

struct CutCase {
  const char* name;
  std::string text;
  std::string kept;
};

// title, artist, album and genre take 127 bytes; a two-byte character is kept whole or not at all.
TEST_F(WriteTest, LongTextsAreCutToTheirFieldOnACharacterBoundary) {
  const std::string so = "\x83\x5c";  // ソ: its second byte is a backslash
  // At the edge, "a" and 64 pairs make 129 bytes, and 1 + 63 * 2 = 127 fits exactly. Without the
  // "a", 64 pairs make 128 bytes; a cut at 127 would split the last pair, so 63 pairs, 126 bytes,
  // remain. Half-width kana take one byte each and fill all 127.
  for (const auto& c : {CutCase{"fits", std::string(127, 'a'), std::string(127, 'a')},
                        CutCase{"one byte over", std::string(128, 'a'), std::string(127, 'a')},
                        CutCase{"two-byte at the edge", "a" + repeat(so, 64), "a" + repeat(so, 63)},
                        CutCase{"two-byte over the edge", repeat(so, 64), repeat(so, 63)},
                        CutCase{"half-width kana", std::string(130, '\xb1'), std::string(127, '\xb1')}}) {
    SCOPED_TRACE(c.name);
    tags.written.clear();
    form.edtArtist.set_text(c.text);
    form.edtAlbum.set_text(c.text);
    form.edtGenre.set_text(c.text);
    set_titles({c.text, "Two", "Three"});
    // Title, artist, album and genre each exceed 30 bytes and raise one question, hence four
    // answers.
    for (int k = 0; k < 4 && c.text.size() > 30; ++k) shell.queue_answer(toolkit::Answer::yes);
    form.sbtnExecClick();

    ASSERT_EQ(tags.written.size(), 3u);
    EXPECT_TRUE(same_bytes(tags.written[0].info, record(c.kept, c.kept, c.kept, "2001", "Track01", 146, c.kept)));
  }
}

TEST(TagRecord, CommentNumbersThePositionNotTheSerialNumber) {
  writer::WriteFields fields;
  // The position counts from zero, so 0 gives "Track01". Two digits are a minimum: 99 gives
  // "Track100", uncut.
  EXPECT_STREQ(writer::make_tag_info(fields, "", "", 0).comment, "Track01");
  EXPECT_STREQ(writer::make_tag_info(fields, "", "", 9).comment, "Track10");
  EXPECT_STREQ(writer::make_tag_info(fields, "", "", 99).comment, "Track100");
}

TEST_F(WriteTest, AFailedWriteIsShownWithItsReasonAndTheNextFileFollows) {
  tags.failing = {path(2)};
  tags.failure = platform::FileFault::disk_full;
  form.sbtnExecClick();

  ASSERT_EQ(tags.written.size(), 3u);
  EXPECT_EQ(tags.written[2].path, path(3));
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text, "[" + path(2) + "]の書き込みに失敗しました");
  EXPECT_EQ(shell.messages[0].detail, "ﾃﾞｨｽｸがいっぱいです");
  EXPECT_EQ(shell.messages[0].icon, toolkit::Icon::error);
  EXPECT_EQ(shell.messages[0].buttons, toolkit::Buttons::ok);
  EXPECT_EQ(shell.messages[1].text, done_with_failures(3, 1));
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::failed);
  // Busy from the first write to the completion notice.
  EXPECT_EQ(shell.busy_changes, (std::vector<bool>{true, false}));
  expect_not_busy();
}

// Files reach the disk a group at a time; the boxes still come one per failed file, in series
// order, before the completion notice, and every group is finished.
TEST_F(WriteTest, FailuresInSeveralGroupsAreShownInSeriesOrder) {
  tags.failing = {path(1), path(3)};
  form.sbtnExecClick();

  EXPECT_EQ(tags.finished, (std::vector<std::size_t>{2, 1}));
  EXPECT_EQ(shell.texts(), (std::vector<std::string>{"[" + path(1) + "]の書き込みに失敗しました",
                                                     "[" + path(3) + "]の書き込みに失敗しました",
                                                     done_with_failures(3, 2)}));
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::failed);
}

#ifndef _WIN32  // a Windows name is UTF-16: every byte string that reaches it was valid UTF-8
TEST_F(WriteTest, APathByteWithNoUtf8FormIsShownAsAReplacementCharacter) {
  ASSERT_TRUE(testing_support::make_folder(dir / "\xff"));
  for (int n = 1; n <= 3; ++n) testing_support::write_file(dir / ("\xff/Track0" + std::to_string(n) + ".mp3"), "x");
  form.edtBase.set_text(dir / "\xff/Track");
  tags.failing = {dir / "\xff/Track02.mp3"};
  form.sbtnExecClick();
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text, "[" + (dir / "\xEF\xBF\xBD/Track02.mp3") + "]の書き込みに失敗しました");
}
#endif

// A fault of the folder meets every later file that needs a new file too: one box says so, and
// every later file is still tried (one whose tag fits in place needs nothing of the folder).
TEST_F(WriteTest, AFolderThatRefusesNewFilesHasOneBoxAndTheLaterFilesAreStillTried) {
  tags.failing = {path(1), path(3)};
  tags.failure = platform::FileFault::folder_read_only;
  form.sbtnExecClick();

  EXPECT_EQ(tags.written.size(), 3u);
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text, "[" + path(1) + "]の書き込みに失敗しました");
  EXPECT_EQ(shell.messages[0].detail, "ﾌｫﾙﾀﾞ " + (dir / "") +
                                          " に書き込めません\n以降のﾌｧｲﾙのうち、新しいﾌｧｲﾙを作る必要のあるものには書き込みません");
  EXPECT_EQ(shell.messages[1].text, done_with_failures(3, 2));
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::failed);
}

TEST_F(WriteTest, TheBusyStateEndsWhenAWriteThrows) {
  // The exception leaves the command in the middle of the tag phase, so the busy state has to be
  // ended while the stack unwinds.
  tags.on_write = [](const std::string&) { throw std::runtime_error("out of memory"); };
  EXPECT_THROW(form.sbtnExecClick(), std::runtime_error);
  EXPECT_EQ(shell.busy_changes, (std::vector<bool>{true, false}));
}

TEST_F(WriteTest, AFileCountOfZeroWritesNothing) {
  form.edtMp3Num.set_text("00");
  form.edtAsxNum.set_text("0");
  form.sbtnExecClick();
  EXPECT_TRUE(tags.written.empty());
  EXPECT_EQ(shell.texts(), std::vector<std::string>{kNothingToWrite});
  // Nothing written is not a write that went through: the batch exits 1 on it.
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::stopped);
}

}  // namespace
}  // namespace writer_test
