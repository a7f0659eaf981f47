/*
 * Drives the main form's .asx import from the file dialog to the controls. An Importer owns a
 * scripted shell and a form built on it; read() queues a path and clicks, and the tests then
 * compare the edit fields, the grid's cells and the shell's messages. Grid row 0 holds the
 * headings, and an entry with index n lands in row n + 1. Imports on one Importer build on each
 * other, since a read overwrites just what its file names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "sjis/encoding.h"
#include "support/test_data.h"
#include "support/file_ops.h"
#include "support/files.h"
#include "support/scripted_shell.h"

namespace {

using testing_support::open_descriptors;
using testing_support::ScriptedShell;

const std::string ruler = "----+----+----+----+----+----+";

std::string fixture(const std::string& name) { return testing_support::test_data("asx/" + name); }

// Expected control texts are written as UTF-8 here and compared as the Shift-JIS they stand for.
std::string sj(const std::string& utf8) { return sjis::from_utf8(utf8).value(); }

// The shell must be declared before the form: members are constructed in declaration order, and
// the form is handed the shell.
struct Importer {
  ScriptedShell shell;
  TfrmMain form{shell};

  // The path is queued before the click because the dialog is answered during it. The final check
  // catches a click that never asked for a file.
  void read(const std::string& path) {
    shell.queue_dialog(path);
    form.sbtnASXClick();
    EXPECT_TRUE(shell.script_used_up());
  }
  // Cells are addressed column first: column 0 is the number, column 1 the title.
  const std::string& title(int row) const { return form.StringGrid1.cell(1, row); }
  const std::string& number(int row) const { return form.StringGrid1.cell(0, row); }
  void expect_headings() const {
    EXPECT_EQ(number(0), "No.");
    EXPECT_EQ(title(0), ruler);
  }
};

TEST(AsxImport, DialogSettings) {
  Importer im;
  // Stale values, so that the checks below prove the handler sets both itself.
  im.form.OpenDialog1.file_name = "left over";
  im.form.OpenDialog1.filter_index = 3;
  im.shell.queue_dialog(std::nullopt);
  im.form.sbtnASXClick();
  ASSERT_EQ(im.shell.seen_dialogs.size(), 1u);
  const auto& dialog = im.shell.seen_dialogs[0];
  EXPECT_EQ(dialog.title, "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい");
  EXPECT_EQ(dialog.default_ext, "*.asx");
  EXPECT_EQ(dialog.file_name, "");
  // Filter entries count from 1, so 2 selects the *.asx entry.
  EXPECT_EQ(dialog.filter_index, 2);
  // The other title sources follow the three entries whose places the handlers rely on.
  EXPECT_EQ(dialog.filter,
            "MP3(*.*)|*.mp3|曲情報(*.asx)|*.asx|全てのﾌｧｲﾙ(*.*)|*.*|CUEｼｰﾄ(*.cue)|*.cue|曲名ﾘｽﾄ(*.txt)|*.txt");
}

TEST(AsxImport, CancelChangesNothing) {
  Importer im;
  im.form.edtASX.set_text("before");
  im.shell.queue_dialog(std::nullopt);
  im.form.sbtnASXClick();
  EXPECT_EQ(im.form.edtASX.text(), "before");
  // The headings are not written either when the dialog is cancelled.
  EXPECT_EQ(im.title(0), "");
  EXPECT_TRUE(im.shell.messages.empty());
}

TEST(AsxImport, FileThatCannotBeOpenedChangesOnlyThePath) {
  testing_support::TempDir dir;
  // The second path is the directory itself. On POSIX systems opening one for reading can succeed
  // and fail only at the first read, yet the same message is expected.
  for (const std::string& path : {dir / "missing.asx", dir.path()}) {
    Importer im;
    im.form.edtArtist.set_text("kept");
    im.read(path);
    EXPECT_EQ(im.form.edtASX.text(), path);
    EXPECT_EQ(im.form.edtArtist.text(), "kept");
    EXPECT_EQ(im.title(0), "");
    EXPECT_EQ(im.form.edtAsxNum.text(), "");
    ASSERT_EQ(im.shell.messages.size(), 1u);
    EXPECT_EQ(im.shell.messages[0].text, "ASXﾌｧｲﾙが開けません");
    EXPECT_EQ(im.shell.messages[0].caption, "Tunaro");
    EXPECT_EQ(im.shell.messages[0].icon, toolkit::Icon::error);
    EXPECT_EQ(im.shell.messages[0].buttons, toolkit::Buttons::ok);
  }
}

// CR LF line ends, full-width text brought to half-width, the header's "Name" as the album
// and the entries' "Name" as titles, header parameters after the first entry ignored.
TEST(AsxImport, AlbumSavedOnWindows) {
  Importer im;
  im.read(fixture("album_crlf.asx"));
  EXPECT_EQ(im.form.edtASX.text(), fixture("album_crlf.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), sj("ABCﾊﾞﾝﾄﾞ"));
  EXPECT_EQ(im.form.edtAlbum.text(), sj("ｱﾙﾊﾞﾑ 123"));
  EXPECT_EQ(im.form.edtGenre.text(), sj("Jﾎﾟｯﾌﾟ"));
  im.expect_headings();
  EXPECT_EQ(im.number(1), "1");
  EXPECT_EQ(im.title(1), sj("ｶﾞｯﾂ!"));
  EXPECT_EQ(im.number(2), "2");
  // The first character is 0x95 0x5C in Shift-JIS; its second byte equals a backslash and must
  // stay part of the character.
  EXPECT_EQ(im.title(2), sj("表の歌"));
  EXPECT_EQ(im.number(3), "3");
  EXPECT_EQ(im.title(3), sj("｢ｿ｣ｰ1"));
  EXPECT_EQ(im.title(4), "");
  EXPECT_EQ(im.form.edtAsxNum.text(), "3");
  EXPECT_TRUE(im.shell.messages.empty());
}

TEST(AsxImport, BeginningsAndNamesInAnyCaseButNotIndented) {
  Importer im;
  im.read(fixture("mixed_case.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Mixed");
  EXPECT_EQ(im.form.edtAlbum.text(), "Album");
  EXPECT_EQ(im.form.edtGenre.text(), "Rock");
  EXPECT_EQ(im.title(1), "first");
  // An entry without a usable title still gets its row number and counts.
  EXPECT_EQ(im.number(2), "2");
  EXPECT_EQ(im.title(2), "");  // its only "Name" line is indented
  EXPECT_EQ(im.form.edtAsxNum.text(), "2");
}

TEST(AsxImport, IndentedEntriesAreHeaderLines) {
  Importer im;
  // Count and row 1 are preset to show that they survive: with no entry recognised, the headings
  // are the only cells written.
  im.form.edtAsxNum.set_text("7");
  im.form.StringGrid1.set_cell(1, 1, "earlier");
  im.read(fixture("indented_entries.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Solo");
  EXPECT_EQ(im.form.edtAlbum.text(), "Tune B");
  im.expect_headings();
  EXPECT_EQ(im.title(1), "earlier");
  EXPECT_EQ(im.form.edtAsxNum.text(), "7");
}

TEST(AsxImport, ValuesAreTakenByteForByte) {
  Importer im;
  im.read(fixture("values.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Say \"Hi\" &amp; bye");
  EXPECT_EQ(im.form.edtAlbum.text(), "A");  // the empty value after it is an ignored line
  // The value runs from the third quote to the last one on the line, so after an empty pair it
  // begins with that pair's second quote.
  EXPECT_EQ(im.form.edtGenre.text(), "\" note=\"x");
  EXPECT_EQ(im.number(4), "4");
  EXPECT_EQ(im.title(4), "Title");
  EXPECT_EQ(im.number(1), "1");  // an index without digits reads as 0
  EXPECT_EQ(im.title(1), " spaced ");
  // The last entry's index, read as 0, gives the count 0 + 1, although row 4 was filled before it.
  EXPECT_EQ(im.form.edtAsxNum.text(), "1");
}

// Each piece is parsed as a line of its own, so the quotes of a parameter must all lie within one
// piece for it to count.
TEST(AsxImport, LongLinesComeIn255BytePieces) {
  Importer im;
  im.read(fixture("long_line.asx"));
  EXPECT_EQ(im.form.edtAlbum.text(), std::string(100, 'x'));
  EXPECT_EQ(im.form.edtGenre.text(), "Jazz");
  EXPECT_EQ(im.form.edtArtist.text(), "Short");
  EXPECT_EQ(im.title(1), std::string(100, 'a') + "\"quoted");
  EXPECT_EQ(im.form.edtAsxNum.text(), "1");
}

TEST(AsxImport, RowsFollowTheIndexNotTheOrder) {
  Importer im;
  im.read(fixture("out_of_order.asx"));
  EXPECT_EQ(im.title(1), "zero");
  EXPECT_EQ(im.title(2), "one");
  EXPECT_EQ(im.title(3), "two");
  EXPECT_EQ(im.number(3), "3");
  // The last entry has index 1, so the count is 1 + 1 = 2 even though row 3 is filled.
  EXPECT_EQ(im.form.edtAsxNum.text(), "2");  // from the last entry, not a count of entries
}

// Until the end line comes, a second begin line opens nothing new, and later parameters replace
// earlier ones. The merged entry therefore takes the second index, 1, and fills row 2, while row 1
// stays empty.
TEST(AsxImport, EntryWithoutItsEndMergesWithTheNext) {
  Importer im;
  im.read(fixture("merged.asx"));
  EXPECT_EQ(im.title(1), "");
  EXPECT_EQ(im.number(1), "");
  EXPECT_EQ(im.title(2), "merged");
  EXPECT_EQ(im.title(3), "last");
  EXPECT_EQ(im.form.edtAlbum.text(), "");
  EXPECT_EQ(im.form.edtAsxNum.text(), "3");
}

TEST(AsxImport, FileCutInsideAnEntry) {
  // Taken before the inner scopes and compared after them, so a file left open by either import
  // shows up as a difference.
  const int descriptors = open_descriptors();
  {
    Importer im;
    im.read(fixture("cut_inside.asx"));
    EXPECT_EQ(im.title(1), "zero");
    EXPECT_EQ(im.title(2), "one");
    EXPECT_EQ(im.title(6), "");
    // An entry that never ended fills no title, but its index still sets the count: 5 + 1 = 6.
    EXPECT_EQ(im.form.edtAsxNum.text(), "6");
  }
  {
    Importer im;
    im.read(fixture("cut_first_entry.asx"));
    im.expect_headings();
    EXPECT_EQ(im.title(1), "");
    // A fresh form's count is empty, so "0" shows that an unfinished entry still makes the import
    // write it.
    EXPECT_EQ(im.form.edtAsxNum.text(), "0");
  }
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(AsxImport, RowsPast29AreKept) {
  Importer im;
  im.read(fixture("high_index.asx"));
  EXPECT_EQ(im.title(29), "t28");
  EXPECT_EQ(im.number(30), "30");
  EXPECT_EQ(im.title(30), "t29");
  EXPECT_EQ(im.number(99), "99");
  EXPECT_EQ(im.title(99), "t98");
  // Writing row 99 does not enlarge the grid's own row count; the cells past it are merely kept.
  EXPECT_EQ(im.form.StringGrid1.row_count(), 30);
  EXPECT_EQ(im.form.edtAsxNum.text(), "99");
}

TEST(AsxImport, NegativeIndexesGiveNoRow) {
  const int descriptors = open_descriptors();
  Importer im;
  im.form.edtAsxNum.set_text("12");
  im.read(fixture("negative.asx"));
  // Index -1 would map to row 0, so the headings must be checked for damage.
  im.expect_headings();
  EXPECT_EQ(im.title(1), "");
  // The count is overwritten with 0 rather than left at 12, because the file did contain entries.
  EXPECT_EQ(im.form.edtAsxNum.text(), "0");
  EXPECT_TRUE(im.shell.messages.empty());
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(AsxImport, FileWithoutEntriesLeavesRowsAndCount) {
  Importer im;
  im.read(fixture("out_of_order.asx"));
  // One heading is blanked to show that a file without entries still writes the headings again.
  im.form.StringGrid1.set_cell(0, 0, "");
  im.read(fixture("no_entries.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Header Only");
  EXPECT_EQ(im.form.edtGenre.text(), "Ambient");
  im.expect_headings();
  EXPECT_EQ(im.title(3), "two");
  EXPECT_EQ(im.form.edtAsxNum.text(), "2");
}

// Nothing is cleared first: a shorter album leaves the longer one's later rows, and fields
// its header does not name keep their texts.
TEST(AsxImport, SecondFileOverwritesOnlyWhatItNames) {
  Importer im;
  im.form.edtYear.set_text("1999");
  im.read(fixture("album_crlf.asx"));
  // Typed text gets no protection: the next file names an album and replaces it.
  im.form.edtAlbum.set_text("typed by the user");
  im.read(fixture("mixed_case.asx"));
  EXPECT_EQ(im.form.edtASX.text(), fixture("mixed_case.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Mixed");
  EXPECT_EQ(im.form.edtAlbum.text(), "Album");
  EXPECT_EQ(im.form.edtYear.text(), "1999");
  EXPECT_EQ(im.title(1), "first");
  // Row 3 is left from the first album, while the count already says 2.
  EXPECT_EQ(im.title(3), sj("｢ｿ｣ｰ1"));
  EXPECT_EQ(im.form.edtAsxNum.text(), "2");

  // This file's header names neither artist nor genre, so both keep the texts of the file before.
  im.read(fixture("out_of_order.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "Mixed");
  EXPECT_EQ(im.form.edtGenre.text(), "Rock");
}

TEST(AsxImport, NulByteEndsTheLine) {
  Importer im;
  // The preset text tells a line that set nothing from one that set an empty album.
  im.form.edtAlbum.set_text("kept");
  im.read(fixture("nul_byte.asx"));
  EXPECT_EQ(im.form.edtArtist.text(), "AB");
  EXPECT_EQ(im.form.edtAlbum.text(), "kept");
}

}  // namespace
