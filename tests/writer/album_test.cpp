#include <gtest/gtest.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/main_form.h"
#include "support/injected_faults.h"
#include "platform/path_rules.h"
#include "support/files.h"
#include "support/tag_bytes.h"
#include "support/scripted_shell.h"

// A whole album through the window, with the real tag library and real files: the .asx read,
// the series chosen, then written and renamed; the tags read back from the files afterwards.
namespace {

using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::write_file;

constexpr std::size_t kFrames = 12;

// Shift-JIS, CR LF, as a media player saves it; full-width texts come out half-width.
const std::string kAsx =
    "<ASX version = \"3.0\">\r\n"
    "<Param Name = \"Artist\" Value = \"\x82\x60\x82\x61\x82\x62\"/>\r\n"                 // ＡＢＣ
    "<Param Name = \"Name\" Value = \"\x95\x5c\x83\x41\x83\x8b\x83\x6f\x83\x80\"/>\r\n"  // 表アルバム
    "<Param Name = \"Style\" Value = \"Jpop\"/>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"One\"/>\r\n"
    "<Param Name = \"OriginalIndex\" Value = \"0\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"\x82\x73\x82\x97\x82\x8f\x81\x5e\x82\x73\x82\x88\x82\x92\x82\x85\x82"
    "\x85\"/>\r\n"  // Ｔｗｏ／Ｔｈｒｅｅ
    "<Param Name = \"OriginalIndex\" Value = \"1\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \""
    "\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8"
    "\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\x8b\xc8\"/>\r\n"  // 曲 twenty times
    "<Param Name = \"OriginalIndex\" Value = \"2\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"One\"/>\r\n"
    "<Param Name = \"OriginalIndex\" Value = \"3\"/>\r\n</Entry>\r\n"
    "</ASX>\r\n";

const std::string kAlbumSjis = "\x95\x5c\xb1\xd9\xca\xde\xd1";  // 表ｱﾙﾊﾞﾑ
const std::string kAlbumUtf8 = "表ｱﾙﾊﾞﾑ";
const std::string kLongTitleUtf8 = [] {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "曲";
  return s;
}();

std::string track(int n) { return "Track0" + std::to_string(n) + ".mp3"; }

struct Id3v1 {
  std::string title, artist, album, year, comment;
  int track, genre;
};

// The 128-byte block at the end of the file, each text up to its first NUL.
Id3v1 id3v1_of(const std::string& bytes) {
  EXPECT_GE(bytes.size(), 128u);
  const std::string tag = bytes.substr(bytes.size() - 128);
  EXPECT_EQ(tag.substr(0, 3), "TAG");
  const auto text = [&](std::size_t pos, std::size_t len) {
    const std::string field = tag.substr(pos, len);
    return field.substr(0, field.find('\0'));
  };
  EXPECT_EQ(tag[125], '\0');  // ID3v1.1: a zero byte, then the track
  return {text(3, 30), text(33, 30), text(63, 30), text(93, 4), text(97, 28),
          static_cast<unsigned char>(tag[126]), static_cast<unsigned char>(tag[127])};
}

// What stands between the ID3v2 tag and the ID3v1 block: the audio, which must never change.
std::string audio_of(const std::string& bytes) {
  const std::size_t begin = testing_support::id3v2_tag_size(bytes);
  return bytes.substr(begin, bytes.size() - 128 - begin);
}

std::map<std::string, std::string> frames_of(const std::string& path) {
  const auto name = testing_support::fs_path(path);  // UTF-8, as wide on Windows
  TagLib::MPEG::File file(name.c_str(), false);
  EXPECT_TRUE(file.hasID3v2Tag()) << path;
  std::map<std::string, std::string> frames;
  if (!file.hasID3v2Tag()) return frames;
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
  EXPECT_EQ(tag->header()->majorVersion(), 3u);
  // TagLib reads a 2.3 TYER frame as TDRC.
  for (const char* id : {"TIT2", "TPE1", "TALB", "TDRC", "TCON"}) {
    const auto& list = tag->frameList(id);
    if (!list.isEmpty()) frames[id] = list.front()->toString().to8Bit(true);
  }
  const auto& comments = tag->frameList("COMM");
  if (!comments.isEmpty()) frames["COMM"] = comments.front()->toString().to8Bit(true);
  return frames;
}

// Every name in the folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(folder)))
    names.push_back(testing_support::utf8_of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

// The fields of a two-tune album ("a" and "b" by ABC, 1999; its .asx read earlier: only its
// fields matter here), renamed "(artist)title", then the write command.
void write_two_tunes(TfrmMain& form, const std::string& folder) {
  form.edtASX.set_text(folder + platform::separator(platform::native_rule) + "album.asx");
  form.edtAsxNum.set_text("2");
  form.edtArtist.set_text("ABC");
  form.edtYear.set_text("1999");
  form.StringGrid1.set_cell(1, 1, "a");
  form.StringGrid1.set_cell(1, 2, "b");
  form.cmbRename.set_item_index(1);
  form.sbtnExecClick();
}

TEST(Album, ReadChosenWrittenAndRenamed) {
  testing_support::TempDir root;
  const std::string dir = root / "ＣＤ 1";  // a folder whose name is not ASCII
  std::filesystem::create_directory(testing_support::fs_path(dir));
  for (int n = 1; n <= 4; ++n) write_file(dir + "/" + track(n), mpeg_audio(kFrames, static_cast<unsigned>(n)));
  write_file(dir + "/album.asx", kAsx);

  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  form.FormCreate();
  shell.queue_dialog(dir + "/album.asx");
  form.sbtnASXClick();
  shell.queue_dialog(dir + "/" + track(1));
  form.sbtnMP3Click();

  ASSERT_EQ(form.edtAsxNum.text(), "4");
  ASSERT_EQ(form.edtMp3Num.text(), "04");
  ASSERT_EQ(form.edtBase.text(), dir + "/Track");
  form.edtYear.set_text("2001");
  form.cmbRename.set_item_index(2);
  shell.queue_answer(toolkit::Answer::yes);  // the third title is over 30 bytes
  form.sbtnExecClick();

  EXPECT_EQ(shell.texts(),
            (std::vector<std::string>{
                "3,曲目の曲名が30文字を超過しています。このまま継続しますか？",
                // The fourth tune has the first one's title: it keeps its name, nothing is replaced.
                "ﾌｧｲﾙ名の変更に失敗しました\n" + dir + "/Track04.mp3→\n" + dir + platform::separator(platform::native_rule) + "(" + kAlbumUtf8 + ")One.mp3",
                "処理完了\n4個のﾌｧｲﾙのうち1個のﾌｧｲﾙ名の変更に失敗しました"}));
  EXPECT_TRUE(shell.script_used_up());
  EXPECT_TRUE(shell.busy_changes.empty() || !shell.busy_changes.back());

  struct Expected {
    std::string name, title_v1, title_v2;
  };
  std::string long_title_v1;
  for (int i = 0; i < 15; ++i) long_title_v1 += "\x8b\xc8";  // cut to 30 bytes, on a character boundary
  const Expected files[] = {
      {"(" + kAlbumUtf8 + ")One.mp3", "One", "One"},
      {"(" + kAlbumUtf8 + ")Two／Three.mp3", "Two/Three", "Two/Three"},
      {"(" + kAlbumUtf8 + ")" + kLongTitleUtf8 + ".mp3", long_title_v1, kLongTitleUtf8},
      {"Track04.mp3", "One", "One"},
  };

  std::vector<std::string> expected_names{"album.asx"};
  for (const auto& f : files) expected_names.push_back(f.name);
  std::sort(expected_names.begin(), expected_names.end());
  EXPECT_EQ(names_in(dir), expected_names);

  for (int n = 1; n <= 4; ++n) {
    const Expected& f = files[n - 1];
    SCOPED_TRACE(f.name);
    const std::string path = dir + "/" + f.name;
    if (!std::filesystem::exists(testing_support::fs_path(path))) continue;
    const std::string bytes = read_file(path);
    EXPECT_TRUE(audio_of(bytes) == mpeg_audio(kFrames, static_cast<unsigned>(n))) << "the audio changed";

    EXPECT_NE(bytes.find("TYER"), std::string::npos);

    const Id3v1 v1 = id3v1_of(bytes);
    EXPECT_EQ(v1.title, f.title_v1);
    EXPECT_EQ(v1.artist, "ABC");
    EXPECT_EQ(v1.album, kAlbumSjis);
    EXPECT_EQ(v1.year, "2001");
    EXPECT_EQ(v1.comment, "Track0" + std::to_string(n));
    EXPECT_EQ(v1.track, n);
    EXPECT_EQ(v1.genre, 146);

    EXPECT_EQ(frames_of(path), (std::map<std::string, std::string>{{"TIT2", f.title_v2},
                                                                   {"TPE1", "ABC"},
                                                                   {"TALB", kAlbumUtf8},
                                                                   {"TDRC", "2001"},
                                                                   {"COMM", "Track0" + std::to_string(n)},
                                                                   {"TCON", "Jpop"}}));
  }
}

// A series saved with an upper-case extension is written and renamed under its own spelling.
TEST(Album, UpperCaseExtension) {
  testing_support::TempDir dir;
  for (int n = 1; n <= 2; ++n) write_file(dir / ("Disc-0" + std::to_string(n) + ".MP3"), mpeg_audio(kFrames, 7));
  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  form.FormCreate();
  shell.queue_dialog(dir / "Disc-01.MP3");
  form.sbtnMP3Click();
  ASSERT_EQ(form.edtMp3Num.text(), "02");
  write_two_tunes(form, dir.path());

  EXPECT_EQ(shell.texts(), std::vector<std::string>{"処理完了"});
  for (const char* name : {"(ABC)a.mp3", "(ABC)b.mp3"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(dir / name));
    EXPECT_EQ(id3v1_of(read_file(dir / name)).year, "1999");
  }
}

#ifndef _WIN32
// The new names reach the disk before "処理完了", as the tags do: the folder is flushed once after
// the tags are swapped in and once after the renames. Where the second flush fails, every rename
// is shown as failed (the names stand, but the disk may not have them).
TEST(Album, NewNamesAreFlushedBeforeTheNotice) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    testing_support::TempDir dir;
    for (int n = 1; n <= 2; ++n) write_file(dir / track(n), mpeg_audio(kFrames, 7));
    int flushes = 0;
    const testing_support::InjectedFault flush(testing_support::Step::flush_folder,
                                        [&](std::int64_t) { return ++flushes == 2 && fails ? EIO : 0; });
    testing_support::ScriptedShell shell;
    TfrmMain form(shell);
    form.FormCreate();
    shell.queue_dialog(dir / track(1));
    form.sbtnMP3Click();
    write_two_tunes(form, dir.path());

    EXPECT_EQ(flushes, 2);
    std::vector<std::string> expected;
    if (fails) {
      for (const char* name : {"a", "b"}) {
        const std::string from = dir / track(name[0] - 'a' + 1);
        expected.push_back("ﾌｧｲﾙ名の変更に失敗しました\n" + from + "→\n" + (dir / (std::string("(ABC)") + name + ".mp3")));
      }
    }
    expected.push_back(fails ? "処理完了\n2個のﾌｧｲﾙのうち2個のﾌｧｲﾙ名の変更に失敗しました" : "処理完了");
    EXPECT_EQ(shell.texts(), expected);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"(ABC)a.mp3", "(ABC)b.mp3"}));
  }
}
#endif

}  // namespace
