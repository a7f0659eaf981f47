// CUE sheets and track lists read through the window's tune-file command: every field and row
// compared with what the source names, and a source that cannot be used changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "sjis/encoding.h"
#include "sjis/utf16.h"
#include "support/files.h"
#include "support/scripted_shell.h"
#include "toolkit/shown_text.h"
#include "tuneinfo/track_list.h"

namespace {

using testing_support::ScriptedShell;
using testing_support::TempDir;
using testing_support::write_file;

std::string sj(const std::string& utf8) { return sjis::from_utf8(utf8).value(); }

std::string utf16(const std::string& utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : sjis::utf8_to_utf16_lossy(utf8)) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::string crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// What the window shows, in UTF-8 (field text as the fields show it).
struct Shown {
  std::string path, artist, album, genre, year, count;
  std::vector<std::string> titles;  // rows 1 on, up to the last written
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  out << "{" << s.path << " | " << s.artist << " | " << s.album << " | " << s.genre << " | " << s.year << " | "
      << s.count << " |";
  for (const auto& t : s.titles) out << " [" << t << "]";
  return out << "}";
}

struct Window {
  ScriptedShell shell;
  TfrmMain form{shell};
  Window() {
    // What an earlier tune file left: a field the source does not name keeps it.
    form.edtASX.set_text("earlier.asx");
    for (auto* edit : {&form.edtArtist, &form.edtAlbum, &form.edtGenre, &form.edtYear}) edit->set_text("old");
    form.edtAsxNum.set_text("5");
  }
  Shown shown() const {
    const auto text = [](const std::string& sjis) { return sjis::to_utf8_lossy(sjis); };
    Shown s{form.edtASX.text(),         text(form.edtArtist.text()), text(form.edtAlbum.text()),
            text(form.edtGenre.text()), text(form.edtYear.text()),   form.edtAsxNum.text(), {}};
    for (int row = 1; row <= form.StringGrid1.last_row(); ++row) s.titles.push_back(text(form.StringGrid1.cell(1, row)));
    return s;
  }
  // Opening path is refused with one box (text, then the path and detail), and nothing shown changes.
  void expect_refused(const std::string& path, const std::string& text, const std::string& detail) {
    const Shown before = shown();
    EXPECT_FALSE(form.open_tune_file(path));
    EXPECT_EQ(shown(), before);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, text);
    EXPECT_EQ(shell.messages[0].detail, path + ": " + detail);
  }
};

const std::string sheet =
    "REM GENRE \"Ｊ－Ｐｏｐ\"\n"
    "REM DATE 2001\n"
    "REM COMMENT \"ExactAudioCopy v1.6\"\n"
    "PERFORMER \"ＡＢＣ\"\n"
    "TITLE \"Ａｌｂｕｍ\"\n"
    "FILE \"Range.wav\" WAVE\n"
    "  TRACK 01 AUDIO\n"
    "    TITLE \"One \"\"live\"\"\"\n"
    "    PERFORMER \"Guest\"\n"
    "    INDEX 01 00:00:00\n"
    "  TRACK 02 AUDIO\n"
    "    TITLE \"曲\"\n"
    "    INDEX 01 03:00:00\n"
    "  track 03 audio\n"
    "    title カタカナ　ガ\n"
    "    INDEX 01 06:00:00\n";

TEST(CueSheet, FillsFieldsAndRowsInEveryEncoding) {
  const Shown full{"", "ABC", "Album", "J-Pop", "2001", "3", {"One \"\"live\"\"", "曲", "ｶﾀｶﾅ ｶﾞ"}};
  struct Case {
    const char* name;
    std::string bytes;
    Shown expected;
  };
  const std::vector<Case> cases = {
      {"Shift-JIS, CR LF", crlf(sj(sheet)), full},
      {"UTF-8", sheet, full},
      {"UTF-8 with BOM, CR LF", "\xEF\xBB\xBF" + crlf(sheet), full},
      {"UTF-16 LE", utf16(sheet, false), full},
      {"UTF-16 BE, CR LF", utf16(crlf(sheet), true), full},
      // A sheet without album lines: the fields keep what they showed.
      {"tracks only", "TRACK 1 AUDIO\nTITLE \"A\"\nTRACK 2 AUDIO\nPERFORMER \"B\"\n",
       {"", "old", "old", "old", "old", "2", {"A", ""}}},
      // A track's own performer is no album field, however many tracks share it.
      {"track performers", "TITLE X\nTRACK 01 AUDIO\nPERFORMER P\nTITLE T\n", {"", "old", "X", "old", "old", "1", {"T"}}},
      // Only a four-digit date is a year; REM lines inside a track change no album field.
      {"REM lines", "REM DATE 2001/05/01\nREM GENRE Anime\nTRACK 01 AUDIO\nREM GENRE Rock\nREM DATE 1999\n",
       {"", "old", "old", "Anime", "old", "1", {""}}},
      {"quoted year", "REM DATE \"1987\"\nTRACK 01 AUDIO\n", {"", "old", "old", "old", "1987", "1", {""}}},
      // An unclosed quote runs to the end of the line; an empty value empties the field.
      {"quotes", "PERFORMER \"Open\nTITLE \"\"\nTRACK 01 AUDIO\nTITLE \"\"\"\n",
       {"", "Open", "", "old", "old", "1", {"\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "album.cue";
    write_file(path, c.bytes);
    Window window;
    EXPECT_TRUE(window.form.open_tune_file(path));
    Shown expected = c.expected;
    expected.path = path;
    EXPECT_EQ(window.shown(), expected);
    EXPECT_EQ(window.form.StringGrid1.cell(0, 0), "No.");
    EXPECT_EQ(window.form.StringGrid1.cell(0, 1), "1");
    EXPECT_TRUE(window.shell.messages.empty()) << window.shell.messages.front().text;
  }
}

// A character with no Shift-JIS form shows as the fields show any character they cannot hold,
// and the user is told once which ones.
TEST(CueSheet, CharactersWithoutShiftJisAreShownAsReplacementsAndToldOnce) {
  TempDir dir;
  write_file(dir / "a.cue", "PERFORMER \"Mötley Crüe\"\nTRACK 01 AUDIO\nTITLE \"Über 〜 ü\"\nTRACK 02 AUDIO\nTITLE \"🎵\"\n");
  Window window;
  ASSERT_TRUE(window.form.open_tune_file(dir / "a.cue"));
  EXPECT_EQ(window.form.edtArtist.text(), "M\xA0tley Cr\xA0" "e");
  // U+301C is the JIS wave dash that code page 932 knows as U+FF5E; half-width has no form of it.
  EXPECT_EQ(window.form.StringGrid1.cell(1, 1), "\xA0" "ber \x81\x60 \xA0");
  EXPECT_EQ(toolkit::ShownText(window.form.StringGrid1.cell(1, 1)).text(), u"\uFFFDber \uFF5E \uFFFD");
  ASSERT_EQ(window.shell.messages.size(), 1u);
  EXPECT_EQ(window.shell.messages[0].icon, toolkit::Icon::information);
  EXPECT_EQ(window.shell.messages[0].detail, "ö ü Ü 🎵");
}

// Bytes of a Shift-JIS sheet that are no character, or a user-defined one, are named with their
// line: an unassigned code (85 40), a lead byte at the end of a line, and a sheet in another
// code page (cp1252's "Café del Mar", cp1251's "Привет", which read as user-defined characters).
TEST(CueSheet, BytesThatAreNoShiftJisAreNamedWithTheirLine) {
  TempDir dir;
  write_file(dir / "a.cue", "PERFORMER \"" + sj("歌手") + "\"\r\nTRACK 01 AUDIO\r\nTITLE \"A\x85\x40" "B\"\r\n"
                            "TRACK 02 AUDIO\r\nTITLE \"Caf\xE9 del Mar\"\r\nTRACK 03 AUDIO\r\nTITLE \"\xCF\xF0\xE8\xE2\xE5\xF2\"\r\n"
                            "REM \x81\r\n");
  Window window;
  ASSERT_TRUE(window.form.open_tune_file(dir / "a.cue"));
  EXPECT_EQ(window.shown().titles[0], "A\uFFFD" "B");
  ASSERT_EQ(window.shell.messages.size(), 1u);
  EXPECT_EQ(window.shell.messages[0].text, "Shift-JISとして読めない文字があります。ほかの文字ｺｰﾄﾞで書かれたﾌｧｲﾙかもしれません");
  EXPECT_EQ(window.shell.messages[0].detail,
            dir / "a.cue" + "\n3行目: 85 40\n5行目: E9 20\n7行目: F0 E8\n7行目: F2 22\n8行目: 81");
}

// The same for a tune file: named by the row or the field.
TEST(TuneFile, BytesThatAreNoShiftJisAreNamedByRow) {
  TempDir dir;
  write_file(dir / "a.asx",
             "<ASX version = \"3.0\">\r\n<Param Name = \"Artist\" Value = \"X\xF0\x40\"/>\r\n"
             "<Entry>\r\n<Param Name = \"Name\" Value = \"One\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"0\"/>\r\n</Entry>\r\n"
             "<Entry>\r\n<Param Name = \"Name\" Value = \"T\x85\x40wo\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"1\"/>\r\n</Entry>\r\n"
             "</ASX>\r\n");
  Window window;
  ASSERT_TRUE(window.form.open_tune_file(dir / "a.asx"));
  ASSERT_EQ(window.shell.messages.size(), 1u);
  EXPECT_EQ(window.shell.messages[0].detail, dir / "a.asx" + "\nｱｰﾃｨｽﾄ: F0 40\n2曲目: 85 40");
}

TEST(CueSheet, AMalformedSheetIsNamedByItsLineAndChangesNoField) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string detail;  // after the path
  };
  const std::string head = "TITLE \"Album\"\nTRACK 01 AUDIO\nTITLE \"One\"\n";
  const std::vector<Case> cases = {
      {"no tracks", "PERFORMER \"A\"\nTITLE \"B\"\n", "TRACK行がありません"},
      {"empty", "", "TRACK行がありません"},
      {"out of order", head + "TRACK 03 AUDIO\n", "4行目: ﾄﾗｯｸ番号 03 が順番どおりではありません (2 のはずです)"},
      {"repeated", head + "TRACK 01 AUDIO\n", "4行目: ﾄﾗｯｸ番号 01 が順番どおりではありません (2 のはずです)"},
      {"not from 1", "TRACK 02 AUDIO\n", "1行目: ﾄﾗｯｸ番号 02 が順番どおりではありません (1 のはずです)"},
      {"above 99", "TRACK 100 AUDIO\n", "1行目: ﾄﾗｯｸ番号 100 は99を超えています"},
      {"no number", head + "TRACK AUDIO\n", "4行目: TRACKの後にﾄﾗｯｸ番号がありません"},
      {"100 KB line", head + "REM " + std::string(100 * 1024, 'x') + "\n", "4行目: 行が長すぎます (102404ﾊﾞｲﾄ)"},
      {"binary", head + std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), "4行目: ﾃｷｽﾄではないﾃﾞｰﾀがあります"},
      {"binary in UTF-16", utf16(head, false) + std::string("\x00\x00", 2), "4行目: ﾃｷｽﾄではないﾃﾞｰﾀがあります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "album.cue";
    write_file(path, c.bytes);
    Window window;
    window.expect_refused(path, "CUEｼｰﾄが読めません", c.detail);
    EXPECT_EQ(window.form.StringGrid1.cell(0, 0), "");
  }
}

TEST(CueSheet, AFileThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  Window window;
  window.expect_refused(dir / "gone.cue", "CUEｼｰﾄが開けません", "ﾌｧｲﾙがありません");
}

TEST(TrackList, NumbersAndSeparatorsGoWhenEveryLineHasOne) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // UTF-8
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {"1.", {"1. One", "2. Two", "10. Ten"}, {"One", "Two", "Ten"}},
      {"01", {"01 One", "02\tTwo"}, {"One", "Two"}},
      {"1)", {"1)One", "2) Two"}, {"One", "Two"}},
      {"full-width", {"１．タイトル", "２．Ｔｗｏ", "３） 曲"}, {"ﾀｲﾄﾙ", "Two", "曲"}},
      {"dashes and colons", {"1 - One", "2: Two", "3、三"}, {"One", "Two", "三"}},
      {"blank lines", {"", "1. One", "   ", "　", "2. Two", ""}, {"One", "Two"}},
      // Some line has no number: every line is a title as it stands.
      {"unnumbered", {"1999", "2001 Space Odyssey", "Three"}, {"1999", "2001 Space Odyssey", "Three"}},
      {"one line unnumbered", {"1. One", "Two"}, {"1. One", "Two"}},
      // Digits that are part of a title are no track number.
      {"digits in titles", {"4th Dimension", "1999年"}, {"4th Dimension", "1999年"}},
      {"a number alone", {"1.", "2."}, {"1.", "2."}},
      {"four digits", {"1234 One", "2345 Two"}, {"1234 One", "2345 Two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    for (const auto& line : c.lines) lines.push_back(sj(line));
    std::vector<std::string> expected;
    for (const auto& title : c.titles) expected.push_back(sj(title));
    EXPECT_EQ(tuneinfo::track_titles(lines), expected);
  }
}

TEST(TrackList, AFileFillsFromRowOne) {
  TempDir dir;
  write_file(dir / "list.txt", "\xEF\xBB\xBF" "1. Ｏｎｅ\r\n2. Two\r\n\r\n3. 曲\r\n");
  Window window;
  window.form.StringGrid1.set_cell(1, 4, "earlier row 4");
  ASSERT_TRUE(window.form.open_tune_file(dir / "list.txt"));
  // The album fields are not the list's to change; rows past the list stay, as with a .asx.
  EXPECT_EQ(window.shown(), (Shown{dir / "list.txt", "old", "old", "old", "old", "3", {"One", "Two", "曲", "earlier row 4"}}));

  write_file(dir / "binary.txt", std::string("1. One\n\x01\x02\x03", 10));
  window.expect_refused(dir / "binary.txt", "曲名ﾘｽﾄが読めません", "2行目: ﾃｷｽﾄではないﾃﾞｰﾀがあります");
}

TEST(TrackList, PasteFillsFromTheFocusedRowAndUndoPutsTheGridBack) {
  Window window;
  TfrmMain& form = window.form;
  form.edtAsxNum.set_text("");
  form.StringGrid1.set_cell(1, 1, "kept");
  form.paste_titles("２．Ｂｅｅ\r\n\r\n3. 曲\n", 2);
  EXPECT_EQ(window.shown(), (Shown{"earlier.asx", "old", "old", "old", "old", "3", {"kept", "Bee", "曲"}}));
  EXPECT_EQ(form.StringGrid1.cell(0, 0), "No.");
  EXPECT_EQ(form.StringGrid1.cell(0, 3), "3");

  EXPECT_TRUE(form.undo_paste());
  EXPECT_EQ(form.edtAsxNum.text(), "");
  EXPECT_EQ(form.StringGrid1.cell(0, 0), "");
  for (int row : {2, 3}) EXPECT_EQ(form.StringGrid1.cell(1, row), "");
  EXPECT_EQ(form.StringGrid1.cell(1, 1), "kept");
  EXPECT_FALSE(form.undo_paste());

  // A paste below the tune count leaves the count; a longer one raises it.
  form.edtAsxNum.set_text("10");
  form.paste_titles("One", 1);
  EXPECT_EQ(form.edtAsxNum.text(), "10");
  EXPECT_TRUE(window.shell.messages.empty());
}

TEST(TrackList, LinesPastTheLastRowAreLeftOutAndTold) {
  Window window;
  std::string text;
  for (int n = 1; n <= 12; ++n) text += std::to_string(n) + ". T" + std::to_string(n) + "\n";
  window.form.paste_titles(text, 95);
  EXPECT_EQ(window.form.StringGrid1.cell(1, 95), "T1");
  EXPECT_EQ(window.form.StringGrid1.cell(1, 99), "T5");
  EXPECT_EQ(window.form.StringGrid1.cell(1, 100), "");
  EXPECT_EQ(window.form.edtAsxNum.text(), "99");
  EXPECT_EQ(window.shell.texts(), std::vector<std::string>{"7行は99行目を超えるため貼り付けていません"});
  EXPECT_TRUE(window.form.undo_paste());
  EXPECT_EQ(window.form.StringGrid1.cell(1, 99), "");
  EXPECT_EQ(window.form.edtAsxNum.text(), "5");
}

}  // namespace
