// Titles taken from the series' own tags (Ctrl+T), for series that other taggers wrote, then
// written and renamed as any other titles.
#include <gtest/gtest.h>

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "sjis/encoding.h"
#include "support/files.h"
#include "support/scripted_shell.h"
#include "support/test_data.h"

namespace {

using testing_support::ScriptedShell;
using testing_support::TempDir;


// A copy of a fixture series: the tests write to it.
void copy_series(const std::string& name, const TempDir& dir) {
  // A series is three files, Track01.mp3 to Track03.mp3. The folder must not hold them yet,
  // because copy_file throws when its target exists.
  for (int n = 1; n <= 3; ++n) {
    const std::string file = "Track0" + std::to_string(n) + ".mp3";
    std::filesystem::copy_file(testing_support::fs_path(testing_support::test_data("tagged/" + name + "/" + file)),
                               testing_support::fs_path(dir / file));
  }
}

// Directory iteration has no set order, so the names are sorted by their bytes. An expected list
// must be sorted the same way before it is compared.
std::vector<std::string> names_in(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(dir.path())))
    names.push_back(testing_support::utf8_of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the title back through TagLib, apart from the form, as UTF-8. The false skips the audio
// properties, which a title does not need. A file without an ID3v2 tag gives a text that no row
// expects, so it cannot pass for an empty title.
std::string id3v2_title(const std::string& path) {
  TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
  return file.hasID3v2Tag() ? file.ID3v2Tag()->title().to8Bit(true) : "(no tag)";
}

// The window after Ctrl+T on the series that begins with first: what the import said is in
// shell.messages.
struct TagImport {
  ScriptedShell shell;
  TfrmMain form{shell};
  explicit TagImport(const std::string& first) {
    form.FormCreate();
    EXPECT_TRUE(form.open_series(first));
    shell.messages.clear();
    EXPECT_TRUE(form.read_series_tags());
  }
};

TEST(SeriesTags, OtherTaggersSeriesFillTheFieldsThenWriteAndRename) {
  struct Case {
    const char* series;
    std::string artist, album, genre, year;  // UTF-8, as the fields then show
    std::vector<std::string> titles;
    std::vector<std::string> lost;           // characters without a Shift-JIS form, told once
    writer::WriteOutcome outcome;
    // After the write with renaming mode 1, (artist)title.mp3: each file's name and its title.
    std::vector<std::pair<std::string, std::string>> written;
  };
  const std::vector<Case> cases = {
      // The title that shows U+FFFD, left so, reaches the ID3v2 tag whole ("Über"); no file
      // name is made of it (its rename fails).
      {"v24_utf8", "ABC", "Album", "Jpop", "2001", {"One", "曲", "\xEF\xBF\xBD" "ber"}, {"Ü"},
       writer::WriteOutcome::failed,
       {{"(ABC)One.mp3", "One"}, {"(ABC)曲.mp3", "曲"}, {"Track03.mp3", "Über"}}},
      {"v23_utf16", "ｱｰﾃｨｽﾄ", "Album", "old", "1999", {"ｶﾀｶﾅ", "Two", "Three"}, {},
       writer::WriteOutcome::completed,
       {{"(ｱｰﾃｨｽﾄ)Three.mp3", "Three"}, {"(ｱｰﾃｨｽﾄ)Two.mp3", "Two"}, {"(ｱｰﾃｨｽﾄ)ｶﾀｶﾅ.mp3", "ｶﾀｶﾅ"}}},
      {"v1_only", "ABC", "Album", "Jpop", "1998", {"ｶﾀｶﾅ", "曲", "Three"}, {}, writer::WriteOutcome::completed,
       {{"(ABC)Three.mp3", "Three"}, {"(ABC)ｶﾀｶﾅ.mp3", "ｶﾀｶﾅ"}, {"(ABC)曲.mp3", "曲"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    TempDir dir;
    copy_series(c.series, dir);
    ScriptedShell shell;
    TfrmMain form(shell);
    form.FormCreate();
    form.edtGenre.set_text("old");
    ASSERT_TRUE(form.open_series(dir / "Track01.mp3"));
    ASSERT_TRUE(form.read_series_tags());
    EXPECT_EQ(sjis::to_utf8_lossy(form.edtArtist.text()), c.artist);
    EXPECT_EQ(sjis::to_utf8_lossy(form.edtAlbum.text()), c.album);
    EXPECT_EQ(sjis::to_utf8_lossy(form.edtGenre.text()), c.genre);
    EXPECT_EQ(form.edtYear.text(), c.year);
    EXPECT_EQ(form.edtAsxNum.text(), "3");
    for (int row = 1; row <= 3; ++row)
      EXPECT_EQ(sjis::to_utf8_lossy(form.StringGrid1.cell(1, row)), c.titles[static_cast<std::size_t>(row - 1)]);
    if (c.lost.empty()) {
      EXPECT_TRUE(shell.messages.empty());
    } else {
      ASSERT_EQ(shell.messages.size(), 1u);
      EXPECT_EQ(shell.messages[0].detail, c.lost[0]);
      shell.messages.clear();
    }

    form.cmbRename.set_item_index(1);
    form.sbtnExecClick();
    EXPECT_EQ(form.last_write_outcome(), c.outcome) << testing::PrintToString(shell.texts());
    std::vector<std::string> names;
    for (const auto& [name, title] : c.written) {
      names.push_back(name);
      EXPECT_EQ(id3v2_title(dir / name), title) << name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_in(dir), names);
  }
}

// Texts another program stored wrongly are put right and listed: a Shift-JIS title that was
// read as Latin-1 and saved again as UTF-16, a UTF-8 artist stored as Latin-1. A European
// title in UTF-16 stays as it is.
TEST(SeriesTags, TextsStoredWronglyArePutRightAndListed) {
  TempDir dir;
  const auto write = [&dir](int n, const std::string& title_bytes, TagLib::String::Type title_encoding) {
    const std::string path = dir / ("Track0" + std::to_string(n) + ".mp3");
    testing_support::write_file(path, testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
    TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    auto* title = new TagLib::ID3v2::TextIdentificationFrame("TIT2", title_encoding);
    title->setText(TagLib::String(title_bytes, TagLib::String::Latin1));
    tag->addFrame(title);
    auto* artist = new TagLib::ID3v2::TextIdentificationFrame("TPE1", TagLib::String::Latin1);
    artist->setText(TagLib::String("Bj\xc3\xb6rk", TagLib::String::Latin1));
    tag->addFrame(artist);
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3));
  };
  write(1, "\x93\xfa\x96\x7b\x8c\xea", TagLib::String::UTF16);  // 日本語
  write(2, "Caf\xe9", TagLib::String::UTF16);
  TagImport import(dir / "Track01.mp3");
  auto& [shell, form] = import;
  EXPECT_EQ(sjis::to_utf8_lossy(form.StringGrid1.cell(1, 1)), "日本語");
  EXPECT_EQ(sjis::to_utf8_lossy(form.edtArtist.text()), "Bj\xef\xbf\xbdrk");  // no ö in Shift-JIS
  ASSERT_EQ(shell.messages.size(), 2u);  // the character Shift-JIS lacks, then what was put right
  EXPECT_EQ(shell.messages[1].text, "ﾀｸﾞの文字ｺｰﾄﾞを読み替えました");
  EXPECT_EQ(shell.messages[1].detail,
            "Track01.mp3 ﾀｲﾄﾙ: 日本語 (Shift-JIS)\nTrack01.mp3 ｱｰﾃｨｽﾄ: Björk (UTF-8)\n"
            "Track02.mp3 ｱｰﾃｨｽﾄ: Björk (UTF-8)");
}

// What a file's own tag held goes back into its ID3v2 tag whole while the user leaves the
// field or cell as it came: characters Shift-JIS lacks, and a title longer than the record's
// 127 bytes. An edited text is written as typed.
TEST(SeriesTags, TextsTheFieldsCannotHoldGoBackWholeUntilEdited) {
  TempDir dir;
  std::string long_title;
  for (int k = 0; k < 89; ++k) long_title += k % 2 ? "曲" : "歌";  // 178 bytes of Shift-JIS
  const std::vector<std::string> titles = {"Café del Mar", long_title, "Über"};
  for (int n = 1; n <= 3; ++n) {
    const std::string path = dir / ("Track0" + std::to_string(n) + ".mp3");
    testing_support::write_file(path, testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
    TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    for (const auto& [id, text] : {std::pair{"TIT2", titles[static_cast<std::size_t>(n - 1)]}, std::pair{"TPE1", std::string("Björk")}}) {
      auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF16);
      frame->setText(TagLib::String(text, TagLib::String::UTF8));
      tag->addFrame(frame);
    }
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3));
  }
  TagImport import(dir / "Track01.mp3");
  auto& [shell, form] = import;
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages[0].text,
            "Shift-JISにない文字があります。�で表示している所は、そのままにすればID3v2ﾀｸﾞには元の文字で書き込みます");
  form.StringGrid1.set_cell(1, 3, "Uber");  // the user mends the third title
  form.edtYear.set_text("2001");
  shell.queue_answer(toolkit::Answer::yes);  // the long title is cut in ID3v1: go on
  form.sbtnExecClick();
  EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::completed) << testing::PrintToString(shell.texts());
  const std::vector<std::string> written = {"Café del Mar", long_title, "Uber"};
  for (int n = 1; n <= 3; ++n) {
    TagLib::MPEG::File file(testing_support::fs_path(dir / ("Track0" + std::to_string(n) + ".mp3")).c_str(), false);
    ASSERT_TRUE(file.hasID3v2Tag());
    EXPECT_EQ(file.ID3v2Tag()->title().to8Bit(true), written[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(file.ID3v2Tag()->artist().to8Bit(true), "Björk") << n;
    // ID3v1 holds Shift-JIS: the nearest form.
    ASSERT_TRUE(file.hasID3v1Tag());
    EXPECT_EQ(file.ID3v1Tag()->artist().to8Bit(false), "Bjork") << n;
  }
  TagLib::MPEG::File first(testing_support::fs_path(dir / "Track01.mp3").c_str(), false);
  EXPECT_EQ(first.ID3v1Tag()->title().to8Bit(false), "Cafe del Mar");
}

// A file whose tags give no title would get an empty one: the user is told which files.
TEST(SeriesTags, FilesWithoutATitleAreNamed) {
  TempDir dir;
  for (int n = 1; n <= 3; ++n) {
    const std::string path = dir / ("Track0" + std::to_string(n) + ".mp3");
    testing_support::write_file(path, testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
    if (n == 2) continue;
    TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
    file.ID3v2Tag(true)->setTitle("Title " + TagLib::String::number(n));
    ASSERT_TRUE(file.save());
  }
  TagImport import(dir / "Track01.mp3");
  auto& [shell, form] = import;
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "ﾀｲﾄﾙのないﾌｧｲﾙがあります");
  EXPECT_EQ(shell.messages[0].detail, dir / "Track02.mp3");
}

TEST(SeriesTags, NeedsASeriesAndChangesNothingWhenAFileCannotBeRead) {
  ScriptedShell shell;
  TfrmMain form(shell);
  EXPECT_FALSE(form.read_series_tags());
  EXPECT_EQ(shell.texts(), std::vector<std::string>{"MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。"});

  TempDir dir;
  copy_series("v24_utf8", dir);
  ASSERT_TRUE(form.open_series(dir / "Track01.mp3"));
  std::filesystem::remove(testing_support::fs_path(dir / "Track02.mp3"));
  // A folder under the file's name keeps the name present but cannot be read as an MP3, so the
  // failure comes at the second file, not the first.
  std::filesystem::create_directory(testing_support::fs_path(dir / "Track02.mp3"));
  form.edtMp3Num.set_text("03");  // as counted before the file was replaced
  // Drops what the first half and the opening reported, so that the count of one below is the
  // read's own message.
  shell.messages.clear();
  EXPECT_FALSE(form.read_series_tags());
  // Track01 is still a readable file, yet its artist and title must not appear: the fields change
  // for the whole series or not at all.
  EXPECT_EQ(form.edtArtist.text(), "");
  EXPECT_EQ(form.StringGrid1.cell(1, 1), "");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "ﾀｸﾞが読めません");
  // The detail has to start with the path of the file that failed; what follows is left open.
  EXPECT_EQ(shell.messages[0].detail.substr(0, (dir / "Track02.mp3").size()), dir / "Track02.mp3");
}

}  // namespace
