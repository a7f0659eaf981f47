/*
 * Drives the MP3 chooser of TfrmMain through a scripted shell: a test queues the dialog's answer,
 * clicks, then reads three edit fields and the recorded messages. The fields hold the path before
 * the number, the chosen number, and how many usable files follow without a gap, the chosen number
 * included. The files are real ones in a temporary folder, because the count depends on what is on
 * disk. A refused path shows one message, a cancelled dialog none, and both leave the fields
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "support/file_ops.h"
#include "support/files.h"
#include "support/scripted_shell.h"

namespace {

using testing_support::ScriptedShell;
using testing_support::TempDir;

// The tests compare these texts exactly, so the half-width katakana must stay half-width.
const char* const extension_message = "拡張子がmp3のﾌｧｲﾙを指定してください";
const char* const base_name_message = "ﾍﾞｰｽ名+連番.mp3を指定してください";

// Pads to two digits at least: 5 gives "05", 12 gives "12".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Files base01.mp3 ... in dir, for the numbers first..last.
void make_series(const std::string& base, int first, int last, const std::string& extension = ".mp3") {
  for (int n = first; n <= last; ++n) testing_support::write_file(base + two(n) + extension, "ID3");
}

// The shell is declared before the form because members are built in that order and the form is
// constructed from it.
struct Selector {
  ScriptedShell shell;
  TfrmMain form{shell};

  // The answer must be queued before the click. The last check shows that the click really asked
  // for it.
  void choose(const std::string& path) {
    shell.queue_dialog(path);
    form.sbtnMP3Click();
    EXPECT_TRUE(shell.script_used_up());
  }
  // Compares text, so leading zeros matter. It also demands an empty message list and therefore
  // suits accepted paths only.
  void expect(const std::string& base, const std::string& first, const std::string& count) const {
    EXPECT_EQ(form.edtBase.text(), base);
    EXPECT_EQ(form.edtBaseNum.text(), first);
    EXPECT_EQ(form.edtMp3Num.text(), count);
    EXPECT_TRUE(shell.messages.empty());
  }
};

TEST(SeriesSelect, DialogSettings) {
  Selector s;
  // Stale values are planted here to show that the click resets both before the dialog opens.
  s.form.OpenDialog1.file_name = "left over";
  s.form.OpenDialog1.filter_index = 2;
  s.shell.queue_dialog(std::nullopt);
  s.form.sbtnMP3Click();
  ASSERT_EQ(s.shell.seen_dialogs.size(), 1u);
  const auto& dialog = s.shell.seen_dialogs[0];
  EXPECT_EQ(dialog.title, "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。");
  EXPECT_EQ(dialog.default_ext, "*.mp3");
  EXPECT_EQ(dialog.file_name, "");
  EXPECT_EQ(dialog.filter_index, 1);
  EXPECT_EQ(dialog.filter,
            "MP3(*.*)|*.mp3|曲情報(*.asx)|*.asx|全てのﾌｧｲﾙ(*.*)|*.*|CUEｼｰﾄ(*.cue)|*.cue|曲名ﾘｽﾄ(*.txt)|*.txt");
}

// The count runs from the chosen file to the end: of 12 files, starting at 05 leaves 12 - 5 + 1 =
// 8.
TEST(SeriesSelect, FirstFileOrAnyLaterOne) {
  TempDir dir;
  const std::string base = dir / "Track";
  make_series(base, 1, 12);
  Selector s;
  s.choose(base + "01.mp3");
  s.expect(base, "01", "12");
  s.choose(base + "05.mp3");
  s.expect(base, "05", "08");
}

TEST(SeriesSelect, GapOrUnusableFileEndsTheCount) {
  TempDir dir;
  const std::string gap = dir / "Gap";
  make_series(gap, 1, 2);
  make_series(gap, 4, 5);
  const std::string read_only = dir / "ReadOnly";
  make_series(read_only, 1, 5);
  // Asserted, because if this setup failed the count would come out as 05 and look like an error
  // in the form. With it, 03 ends the count at 02 although 04 and 05 exist.
  ASSERT_TRUE(testing_support::make_read_only(read_only + "03.mp3"));
  const std::string folder = dir / "Folder";
  make_series(folder, 1, 1);
  ASSERT_TRUE(testing_support::make_folder(folder + "02.mp3"));
  const std::string fifo = dir / "Fifo";
  make_series(fifo, 1, 3);
  testing_support::make_fifo(fifo + "04.mp3");  // none on Windows: then simply missing

  Selector s;
  s.choose(gap + "01.mp3");
  s.expect(gap, "01", "02");
  s.choose(read_only + "01.mp3");
  s.expect(read_only, "01", "02");
  s.choose(folder + "01.mp3");
  s.expect(folder, "01", "01");
  s.choose(fifo + "01.mp3");
  s.expect(fifo, "01", "03");
}

// File 99 exists but is not counted: from 00 the count covers 00 to 98, which is 99 files, and
// from 98 just one. Choosing 99 or 100 is still accepted and fills the base and number, with a
// count of 00.
TEST(SeriesSelect, NumbersStopAt98) {
  TempDir dir;
  const std::string base = dir / "All";
  make_series(base, 0, 99);
  testing_support::write_file(base + "100.mp3", "ID3");
  Selector s;
  s.choose(base + "00.mp3");
  s.expect(base, "00", "99");
  s.choose(base + "98.mp3");
  s.expect(base, "98", "01");
  s.choose(base + "99.mp3");
  s.expect(base, "99", "00");
  s.choose(base + "100.mp3");
  s.expect(base, "100", "00");
}

// The count always looks for two-digit names: a one-digit or zero-padded three-digit choice
// finds its series only under the two-digit spelling, and a name without digits looks for 00.
TEST(SeriesSelect, NumberSpellings) {
  TempDir dir;
  const std::string base = dir / "Song";
  testing_support::write_file(base + "1.mp3", "ID3");
  testing_support::write_file(base + "001.mp3", "ID3");
  testing_support::write_file(base + ".mp3", "ID3");
  Selector s;
  s.choose(base + "1.mp3");
  s.expect(base, "01", "00");
  s.choose(base + "001.mp3");
  s.expect(base, "01", "00");
  s.choose(base + ".mp3");
  s.expect(base, "00", "00");
  // The same choices now succeed: from 00 there are three files, from 01 two. The count is thus
  // taken from the disk anew at each choice.
  make_series(base, 0, 2);
  s.choose(base + ".mp3");
  s.expect(base, "00", "03");
  s.choose(base + "1.mp3");
  s.expect(base, "01", "02");
}

// All trailing digits belong to the number. Disc201 therefore splits into Disc and 201, which is
// past the last countable number, so the count is 00 even though Disc201 to Disc203 exist.
TEST(SeriesSelect, BaseNameEndingInDigitsNeedsASeparator) {
  TempDir dir;
  make_series(dir / "Disc2-", 1, 3);
  make_series(dir / "Disc2", 1, 3);
  Selector s;
  s.choose(dir / "Disc2-01.mp3");
  s.expect(dir / "Disc2-", "01", "03");
  s.choose(dir / "Disc201.mp3");
  s.expect(dir / "Disc", "201", "00");
}

// On a case-sensitive file system a series saved with a capital extension must work as on Windows.
TEST(SeriesSelect, ExtensionInAnyCase) {
  TempDir dir;
  const std::string base = dir / "Upper";
  make_series(base, 1, 4, ".MP3");
  Selector s;
  s.choose(base + "01.MP3");
  s.expect(base, "01", "04");
  // Where case matters no file has this spelling, yet 02 to 04 are found, so the count does not
  // depend on how the chosen path spells its extension.
  s.choose(base + "02.Mp3");
  s.expect(base, "02", "03");
}

TEST(SeriesSelect, RefusedPathsChangeNothing) {
  TempDir dir;
  // None of these files is created. In the last row the digits of the folder 2024 cannot serve as
  // a base name, because the slash ends the name.
  const std::pair<std::string, const char*> cases[] = {
      {dir / "Track01.wav", extension_message},
      {dir / "Track01.mp3.txt", extension_message},
      {dir / "01.mp3", base_name_message},
      {dir / "2024" + "/05.mp3", base_name_message},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    // A fresh Selector for each path keeps the message count at one.
    Selector s;
    s.form.edtBase.set_text("base");
    s.form.edtBaseNum.set_text("03");
    s.form.edtMp3Num.set_text("07");
    s.choose(path);
    ASSERT_EQ(s.shell.messages.size(), 1u);
    EXPECT_EQ(s.shell.messages[0].text, message);
    EXPECT_EQ(s.shell.messages[0].caption, "Tunaro");
    EXPECT_EQ(s.shell.messages[0].icon, toolkit::Icon::error);
    EXPECT_EQ(s.shell.messages[0].buttons, toolkit::Buttons::ok);
    EXPECT_EQ(s.form.edtBase.text(), "base");
    EXPECT_EQ(s.form.edtBaseNum.text(), "03");
    EXPECT_EQ(s.form.edtMp3Num.text(), "07");
  }
}

// The count field was never set, so it must still be empty.
TEST(SeriesSelect, CancelChangesNothing) {
  Selector s;
  s.form.edtBase.set_text("base");
  s.shell.queue_dialog(std::nullopt);
  s.form.sbtnMP3Click();
  EXPECT_EQ(s.form.edtBase.text(), "base");
  EXPECT_EQ(s.form.edtMp3Num.text(), "");
  EXPECT_TRUE(s.shell.messages.empty());
}

// The three fields are written in this order, and only then.
TEST(SeriesSelect, FieldsWrittenInOrder) {
  TempDir dir;
  make_series(dir / "T", 1, 2);
  Selector s;
  std::vector<std::string> order;
  // Each observer records its field's name when it fires, so the comparison below also fails on an
  // extra or missing write.
  s.form.edtBaseNum.set_observer([&] { order.push_back("edtBaseNum"); });
  s.form.edtBase.set_observer([&] { order.push_back("edtBase"); });
  s.form.edtMp3Num.set_observer([&] { order.push_back("edtMp3Num"); });
  s.choose(dir / "T01.mp3");
  EXPECT_EQ(order, (std::vector<std::string>{"edtBaseNum", "edtBase", "edtMp3Num"}));
}

// No path limit: a folder far beyond 255 bytes works like any other.
TEST(SeriesSelect, LongPaths) {
  TempDir dir;
  std::string folder = dir.path();
  // Six names of 100 characters with their slashes add 606 bytes, while each single name stays
  // below the usual limit of 255.
  for (int i = 0; i < 6; ++i) folder += "/" + std::string(100, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  const std::string base = folder + "/Track";
  ASSERT_GT(base.size(), 600u);
  make_series(base, 1, 3);
  Selector s;
  // Track1.mp3 does not exist. Its number 1 leads to Track01.mp3, where the count of three begins.
  s.choose(base + "1.mp3");
  s.expect(base, "01", "03");
}

}  // namespace
