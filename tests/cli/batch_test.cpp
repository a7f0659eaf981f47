// The installed command on real files, as a script would run it: no display, the exit status
// and the lines on standard error are all a script has to go by.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/version.h"
#include "support/files.h"
#include "support/test_data.h"

extern char** environ;

namespace {

using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the installed tunaro with args in dir, its output caught in files there.
Result tunaro(const TempDir& dir, const std::vector<std::string>& args) {
  const char* exe = std::getenv("TUNARO_EXE");
  if (!exe) throw std::runtime_error("TUNARO_EXE is not set");
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = dir / ".out", err = dir / ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + std::string(exe));
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Result run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = read_file(out);
  run.err = read_file(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// Shift-JIS, CR LF, as a media player saves it: the artist ＡＢＣ, the third title 曲 and the
// fourth the same as the first.
const std::string kAsx =
    "<ASX version = \"3.0\">\r\n"
    "<Param Name = \"Artist\" Value = \"\x82\x60\x82\x61\x82\x62\"/>\r\n"
    "<Param Name = \"Name\" Value = \"Album\"/>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"One\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"0\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"Two\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"1\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"\x8b\xc8\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"2\"/>\r\n</Entry>\r\n"
    "</ASX>\r\n";

class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir / "album.asx", kAsx);
    for (int n = 1; n <= 3; ++n) write_file(dir / track(n), mpeg_audio(4, static_cast<unsigned>(n)));
  }
  static std::string track(int n) { return "Track0" + std::to_string(n) + ".mp3"; }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  static std::string title_of(const std::string& path) {
    TagLib::MPEG::File file(path.c_str(), false);
    return file.hasID3v2Tag() ? file.ID3v2Tag()->title().to8Bit(true) : std::string("(no tag)");
  }
  static std::string year_of(const std::string& path) {
    TagLib::MPEG::File file(path.c_str(), false);
    return file.hasID3v2Tag() ? std::to_string(file.ID3v2Tag()->year()) : std::string("(no tag)");
  }

  TempDir dir;
};

// Relative paths are taken from the current folder, as whole as a dialog gives them: the new
// names need the series' folder.
TEST_F(Batch, WritesAndRenamesTheAlbum) {
  const Result run = tunaro(dir, {"--write", "--rename", "1", "--year", "2001", "album.asx", track(1)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "tunaro: notice: 処理完了 [OK]\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"(ABC)One.mp3", "(ABC)Two.mp3", "(ABC)曲.mp3", "album.asx"}));
  EXPECT_EQ(title_of(dir / "(ABC)One.mp3"), "One");
  EXPECT_EQ(title_of(dir / "(ABC)曲.mp3"), "曲");
  EXPECT_EQ(year_of(dir / "(ABC)Two.mp3"), "2001");
}

TEST_F(Batch, QuestionsAreAnsweredNoUnlessYesIsGiven) {
  const std::string before = read_file(dir / track(2));
  Result run = tunaro(dir, {"--write", dir / "album.asx", dir / track(1)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tunaro: question: ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？ [No]\n");
  EXPECT_EQ(read_file(dir / track(2)), before);

  run = tunaro(dir, {"--write", "--yes", "--genre", "13", dir / "album.asx", dir / track(1)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "tunaro: question: ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？ [Yes]\n"
            "tunaro: notice: 処理完了 [OK]\n");
  EXPECT_EQ(title_of(dir / track(3)), "曲");
  EXPECT_NE(read_file(dir / track(2)), before);
}

// Two tunes of one title: the second keeps its old name, the command goes on, the status says so.
TEST_F(Batch, AFileThatFailsIsStatus2) {
  std::string asx = kAsx;
  asx.replace(asx.find("Two"), 3, "One");
  write_file(dir / "album.asx", asx);
  const Result run = tunaro(dir, {"--write", "--rename=2", "--year=1999", dir / "album.asx", dir / track(1)});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tunaro: error: ﾌｧｲﾙ名の変更に失敗しました " + (dir / track(2)) + "→ " + (dir / "(Album)One.mp3") +
                         " (同じ名前のﾌｧｲﾙがあります) [OK]\n"
                         "tunaro: notice: 処理完了 3個のﾌｧｲﾙのうち1個のﾌｧｲﾙ名の変更に失敗しました [OK]\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"(Album)One.mp3", "(Album)曲.mp3", "Track02.mp3", "album.asx"}));
}

// A file of the album that is no MP3 at all: the others are written, the status and the line say why.
TEST_F(Batch, AFileThatIsNoMp3IsStatus2WithItsReasonAndTheOthersAreWritten) {
  write_file(dir / track(2), "This is not music.\n");
  const Result run = tunaro(dir, {"--write", "--yes", "--year", "2001", "album.asx", track(1)});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tunaro: error: [" + (dir / track(2)) + "]の書き込みに失敗しました (MP3ﾌｧｲﾙではないか、ﾀｸﾞを書き直せない形です) [OK]\n"
                     "tunaro: notice: 処理完了 3個のﾌｧｲﾙのうち1個の書き込みに失敗しました [OK]\n");
  EXPECT_EQ(title_of(dir / track(1)), "One");
  EXPECT_EQ(title_of(dir / track(3)), "曲");
  EXPECT_EQ(read_file(dir / track(2)), "This is not music.\n");
}

// After a rename the series is gone from its old names: one line names the first, nothing is written.
TEST_F(Batch, ASecondWriteAfterARenameStopsAtOneLine) {
  const std::string album = dir / "album.asx", first = dir / track(1);
  ASSERT_EQ(tunaro(dir, {"--write", "--rename", "1", "--year", "2001", album, first}).status, 0);
  write_file(first, mpeg_audio(4, 1));  // one file back under its old name: the series is short
  const Result run = tunaro(dir, {"--write", "--rename", "1", "--year", "2001", album, first});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tunaro: error: 曲情報から得た曲数とMP3のファイル数が違います (曲情報の曲数: 3、MP3のﾌｧｲﾙ数: 1 " +
                         (dir / track(2)) + ": ﾌｧｲﾙがありません) [OK]\n");
}

TEST_F(Batch, ChecksStopWithStatus1AndTouchNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{dir / "missing.asx", dir / track(1)},
       "tunaro: error: ASXﾌｧｲﾙが開けません (" + (dir / "missing.asx") + ": ﾌｧｲﾙがありません) [OK]\n"},
      {{dir / "album.asx", dir / "album.asx"}, "tunaro: error: 拡張子がmp3のﾌｧｲﾙを指定してください [OK]\n"},
      // The series from its second file has two files for three tunes; the line says where it ended.
      {{dir / "album.asx", dir / track(2)},
       "tunaro: error: 曲情報から得た曲数とMP3のファイル数が違います (曲情報の曲数: 3、MP3のﾌｧｲﾙ数: 2 " +
           (dir / "Track04.mp3") + ": ﾌｧｲﾙがありません) [OK]\n"},
  };
  const std::string before = read_file(dir / track(1));
  for (const auto& c : cases) {
    std::vector<std::string> args{"--write"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result run = tunaro(dir, args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(read_file(dir / track(1)), before);
  }
}

// The help speaks the user's language, whatever the locale the tests were started in.
TEST_F(Batch, HelpVersionUsageAndNoDisplay) {
  Result run;
  for (const auto& [locale, first_line] : {std::pair{"C.UTF-8", "Usage: tunaro [TUNEFILE] [FIRST.mp3]\n"},
                                           std::pair{"ja_JP.UTF-8", "使い方: tunaro [TUNEFILE] [FIRST.mp3]\n"}}) {
    setenv("LC_ALL", locale, 1);
    run = tunaro(dir, {"--help"});
    unsetenv("LC_ALL");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(first_line)) << run.out;
    EXPECT_EQ(run.err, "");
  }
  run = tunaro(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("Tunaro ") + app::version + "\n");
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"--write", dir / "album.asx"}, {"--rename", "9"}, {"--frobnicate"}, {"a", "b", "c"},
           {"--write", "--year", "20x1", dir / "album.asx", dir / track(1)},
           {"--write", "--year", "99999", dir / "album.asx", dir / track(1)}}) {
    run = tunaro(dir, wrong);
    EXPECT_EQ(run.status, 64) << wrong[0];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("tunaro: ")) << run.err;
  }
  // The window without a display: one plain line, and the window's status, 0.
  run = tunaro(dir, {dir / "album.asx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("Tunaro needs a desktop")) << run.err;
}

// The frames mutagen (another program than ours and TagLib) reads in a file: "TIT2=One", ...
std::vector<std::string> mutagen_frames(const TempDir& dir, const std::string& name) {
  const std::string out = dir / ".mid3v2";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string path = dir / name;
  std::vector<char*> argv{const_cast<char*>("mid3v2"), const_cast<char*>("--list"), path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "mid3v2", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start mid3v2");
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  std::vector<std::string> frames;
  std::string listed = read_file(out), line;
  std::filesystem::remove(out);
  for (const char c : listed) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.starts_with("T")) frames.push_back(line);
    line.clear();
  }
  return frames;
}

// The three-tune album from each other title source: its titles, written and renamed, as
// mutagen reads them back.
TEST_F(Batch, WritesAndRenamesTheAlbumFromACueSheetAListAndTheFilesOwnTags) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // the title source's part
    std::string source_file, source;
    std::string artist, album;
  };
  const std::vector<Case> cases = {
      {"UTF-8 CUE sheet", {"album.cue"}, "album.cue",
       "PERFORMER \"ＡＢＣ\"\nTITLE \"Album\"\nREM DATE 2001\nFILE \"a.wav\" WAVE\n"
       "  TRACK 01 AUDIO\n    TITLE \"One\"\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n  TRACK 03 AUDIO\n    TITLE \"曲\"\n",
       "ABC", "Album"},
      // A list names no album: the command line does.
      {"numbered list", {"--year", "2001", "--album", "Ａlbum", "--artist", "ABC", "album.txt"}, "album.txt",
       "１．One\r\n2) Two\r\n\r\n03 曲\r\n", "ABC", "Ａlbum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir album;
    for (int n = 1; n <= 3; ++n) write_file(album / track(n), mpeg_audio(4, static_cast<unsigned>(n)));
    write_file(album / c.source_file, c.source);
    std::vector<std::string> args{"--write", "--rename", "2", "--yes"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(track(1));
    const Result run = tunaro(album, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string prefix = "(" + c.album + ")";
    EXPECT_EQ(mutagen_frames(album, prefix + "One.mp3"),
              (std::vector<std::string>{"TALB=" + c.album, "TCON=Jpop", "TIT2=One", "TPE1=" + c.artist,
                                        "TRCK=1", "TYER=2001"}));
    EXPECT_EQ(mutagen_frames(album, prefix + "曲.mp3")[2], "TIT2=曲");
    EXPECT_EQ(mutagen_frames(album, prefix + "Two.mp3")[2], "TIT2=Two");
  }
}

// ID3v2.4 texts that TagLib does not write into a 2.3 tag, UTF-8 among them, as mutagen reads
// them back.
TEST_F(Batch, TextsOfKindsThatVersion23LacksStayAsTheyWere) {
  for (int n = 1; n <= 3; ++n)
    write_file(dir / track(n), read_file(testing_support::test_data("players/v24_kinds_23_lacks.mp3")));
  const Result run = tunaro(dir, {"--write", "--from-tags", "--yes", track(1)});
  EXPECT_EQ(run.status, 0) << run.err;
  for (int n = 1; n <= 3; ++n) {
    const std::vector<std::string> frames = mutagen_frames(dir, track(n));
    for (const char* kept : {"TMOO=Café", "TPRO=2001 A label", "TDRL=2001-02-03", "TSST=Disc one"})
      EXPECT_NE(std::find(frames.begin(), frames.end(), kept), frames.end()) << track(n) << ": " << kept;
  }
}

// A series another tagger tagged: its titles cleaned up (full-width to half-width) and the
// files renamed after them.
TEST_F(Batch, WritesAndRenamesTheAlbumFromItsOwnTags) {
  for (int n = 1; n <= 3; ++n) {
    const std::string file = "Track0" + std::to_string(n) + ".mp3";
    write_file(dir / file, read_file(testing_support::test_data("tagged/v23_utf16/" + file)));
  }
  const Result run = tunaro(dir, {"--write", "--from-tags", "--rename", "1", "Track01.mp3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(names(), (std::vector<std::string>{"(ｱｰﾃｨｽﾄ)Three.mp3", "(ｱｰﾃｨｽﾄ)Two.mp3", "(ｱｰﾃｨｽﾄ)ｶﾀｶﾅ.mp3", "album.asx"}));
  // The other tagger's track number ("01") becomes the tune's number in the series.
  EXPECT_EQ(mutagen_frames(dir, "(ｱｰﾃｨｽﾄ)ｶﾀｶﾅ.mp3"),
            (std::vector<std::string>{"TALB=Album", "TCON=Jpop", "TIT2=ｶﾀｶﾅ", "TPE1=ｱｰﾃｨｽﾄ", "TRCK=1", "TYER=1999"}));
}

// Scripts pay for every library the command loads before its first file: Qt belongs to the
// window program alone. The dynamic loader lists what it would load and runs nothing.
TEST_F(Batch, TheCommandLoadsNoWindowLibraries) {
  setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
  const Result run = tunaro(dir, {"--version"});
  unsetenv("LD_TRACE_LOADED_OBJECTS");
  EXPECT_NE(run.out.find("libtag"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

}  // namespace
