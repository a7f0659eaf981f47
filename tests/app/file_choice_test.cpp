#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/path_rules.h"
#include "support/files.h"
#include "support/scripted_shell.h"

// Where the file dialogs open, and files that come without a dialog (dropped, or named on the
// command line): the same work and the same messages as the two buttons.
namespace {

using testing_support::ScriptedShell;

// The separator the program builds folder names with.
const std::string sep(1, platform::separator(platform::native_rule));
using testing_support::TempDir;
using testing_support::write_file;

const std::string asx_text = "<Entry>\n<Param Name=\"Name\" Value=\"One\"/>\n<Param Name=\"OriginalIndex\" Value=\"0\"/>\n</Entry>\n";
const char* const extension_message = "拡張子がmp3のﾌｧｲﾙを指定してください";

struct Window {
  ScriptedShell shell;
  TfrmMain form{shell};

  // Runs a button's handler through a dialog that returns path (cancels when empty), and
  // gives the folder the dialog was asked to open in.
  std::string open(void (TfrmMain::*handler)(), const std::string& path = {}) {
    shell.queue_dialog(path.empty() ? std::nullopt : std::optional<std::string>(path));
    (form.*handler)();
    EXPECT_TRUE(shell.script_used_up());
    return shell.seen_dialogs.back().initial_dir;
  }
};

TEST(DialogFolders, TuneFileDialogOpensWhereTheLastTuneFileWasAndTheMp3DialogWhereTheLastMp3Was) {
  TempDir music, rips, other;
  write_file(music / "album.asx", asx_text);
  write_file(rips / "Track01.mp3", "ID3");
  Window w;
  const auto asx = &TfrmMain::sbtnASXClick;
  const auto mp3 = &TfrmMain::sbtnMP3Click;

  // Nothing chosen yet: the shell's own choice for both. Each line gives the folder of the
  // dialog that chooses the file, from what was chosen before it.
  EXPECT_EQ(w.open(asx), "");
  EXPECT_EQ(w.open(mp3), "");
  EXPECT_EQ(w.open(asx, music / "album.asx"), "");
  // A tune file chosen: both dialogs open in its folder, until an MP3 is chosen.
  EXPECT_EQ(w.open(asx), music.path() + sep);
  EXPECT_EQ(w.open(mp3, rips / "Track01.mp3"), music.path() + sep);
  EXPECT_EQ(w.open(mp3), rips.path() + sep);
  EXPECT_EQ(w.open(asx), music.path() + sep);
  // A refused MP3 counts: the user looks for the right one in the same folder.
  EXPECT_EQ(w.open(mp3, other / "01.mp3"), rips.path() + sep);
  EXPECT_EQ(w.open(mp3), other.path() + sep);
  // A tune file that cannot be read is still the last one chosen.
  EXPECT_EQ(w.open(asx, other / "missing.asx"), music.path() + sep);
  EXPECT_EQ(w.open(asx), other.path() + sep);
  // A file at the root keeps its root.
  w.form.edtASX.set_text("/album.asx");
  EXPECT_EQ(w.open(asx), "/");
  // The file name itself stays empty, as the dialogs always had it.
  for (const auto& dialog : w.shell.seen_dialogs) EXPECT_EQ(dialog.file_name, "");
}

TEST(DroppedFiles, DoTheButtonsWorkWithoutTheirDialogs) {
  TempDir dir;
  write_file(dir / "album.ASX", asx_text);
  for (const char* name : {"Track01.mp3", "Track02.mp3", "Track03.mp3", "notes.pdf", "Cover.jpg"})
    write_file(dir / name, "ID3");
  write_file(dir / "album.cue", "TRACK 01 AUDIO\nTITLE \"One\"\n");
  write_file(dir / "list.TXT", "1. One\n");

  struct Case {
    const char* name;
    std::vector<std::string> dropped;
    std::string asx, base, first, count;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"a tune file", {dir / "album.ASX"}, dir / "album.ASX", "", "", "", {}},
      {"an mp3", {dir / "Track02.mp3"}, "", dir / "Track", "02", "02", {}},
      // The whole album dragged at once, in any order, the tune file among the rips.
      {"the album",
       {dir / "Track03.mp3", dir / "Track01.mp3", dir / "album.ASX", dir / "Track02.mp3"},
       dir / "album.ASX",
       dir / "Track",
       "01",
       "03",
       {}},
      // A cover picture sorts before the rips, and is passed over.
      {"the album folder",
       {dir / "Cover.jpg", dir / "Track02.mp3", dir / "Track01.mp3", dir / "album.ASX"},
       dir / "album.ASX",
       dir / "Track",
       "01",
       "03",
       {}},
      {"anything else", {dir / "notes.pdf", dir / "Cover.jpg"}, "", "", "", "", {extension_message}},
      // The other title sources are tune files too; a CUE sheet before a list, an .asx before both.
      {"a list", {dir / "Track01.mp3", dir / "list.TXT"}, dir / "list.TXT", dir / "Track", "01", "03", {}},
      {"a CUE sheet and a list", {dir / "Track01.mp3", dir / "list.TXT", dir / "album.cue"}, dir / "album.cue",
       dir / "Track", "01", "03", {}},
      {"the album folder with its notes",
       {dir / "Cover.jpg", dir / "album.ASX", dir / "list.TXT", dir / "album.cue", dir / "Track01.mp3"},
       dir / "album.ASX", dir / "Track", "01", "03", {}},
      {"a tune file that is gone", {dir / "gone.asx"}, dir / "gone.asx", "", "", "", {"ASXﾌｧｲﾙが開けません"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.form.open_files(c.dropped);
    EXPECT_EQ(w.form.edtASX.text(), c.asx);
    EXPECT_EQ(w.form.edtBase.text(), c.base);
    EXPECT_EQ(w.form.edtBaseNum.text(), c.first);
    EXPECT_EQ(w.form.edtMp3Num.text(), c.count);
    EXPECT_EQ(w.shell.texts(), c.messages);
    EXPECT_TRUE(w.shell.seen_dialogs.empty());
    if (!c.asx.empty() && c.messages.empty()) {
      EXPECT_EQ(w.form.StringGrid1.cell(1, 1), "One");
      EXPECT_EQ(w.form.edtAsxNum.text(), "1");
    }
  }
}

// A dropped album folder is read as its files would be, dropped together: the files directly in
// it, never those of a folder inside it.
TEST(DroppedFolders, CountAsTheFilesDirectlyInThem) {
  struct Case {
    const char* name;
    std::vector<std::string> made;     // in the folder "album"; a name ending in "/" is a folder
    std::vector<std::string> dropped;  // beside "album"
    std::string asx, base, first, count;
    std::vector<std::string> messages;
  };
  const std::string rips[] = {"Track03.mp3", "Track01.mp3", "Track02.mp3"};
  const std::vector<Case> cases = {
      // A folder named like an MP3 sorts before the rips; a tune file inside a folder of the
      // album sorts after its own.
      {"the album folder",
       {"Cover.jpg", rips[0], rips[1], rips[2], "notes.txt", "album.cue", "album.asx", "A.mp3/", "sub/",
        "sub/zz.asx"},
       {"album"},
       "album/album.asx", "album/Track", "01", "03", {}},
      {"named with a separator at its end", {rips[1], rips[2], "album.asx"}, {"album/"}, "album/album.asx",
       "album/Track", "01", "02", {}},
      {"a CUE sheet and notes", {"info.txt", "album.cue", rips[1]}, {"album"}, "album/album.cue", "album/Track", "01",
       "01", {}},
      {"a track list", {"list.txt", rips[2], rips[1]}, {"album"}, "album/list.txt", "album/Track", "01", "02", {}},
      {"rips from 02 on", {rips[0], rips[2]}, {"album"}, "", "album/Track", "02", "02", {}},
      {"with a tune file from elsewhere", {rips[1], rips[2]}, {"album", "other.asx"}, "other.asx", "album/Track", "01",
       "02", {}},
      {"no MP3", {"Cover.jpg", "sub/", "sub/Track01.mp3"}, {"album"}, "", "", "", "", {extension_message}},
      {"an empty folder", {}, {"album"}, "", "", "", "", {extension_message}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir top;
    // Paths below top, written with "/" in the table.
    const auto at = [&](std::string relative) {
      std::replace(relative.begin(), relative.end(), '/', sep[0]);
      return relative.empty() ? std::string() : top / relative;
    };
    std::filesystem::create_directory(testing_support::fs_path(at("album")));
    write_file(at("other.asx"), asx_text);
    for (const std::string& name : c.made) {
      if (name.ends_with("/")) {
        std::filesystem::create_directory(testing_support::fs_path(at("album/" + name)));
      } else if (name.ends_with(".asx")) {
        write_file(at("album/" + name), asx_text);
      } else if (name.ends_with(".cue")) {
        write_file(at("album/" + name), "TRACK 01 AUDIO\nTITLE \"One\"\n");
      } else {
        write_file(at("album/" + name), name.ends_with(".txt") ? "One\n" : "ID3");
      }
    }
    std::vector<std::string> dropped;
    for (const std::string& name : c.dropped) dropped.push_back(at(name));
    Window w;
    w.form.open_files(dropped);
    EXPECT_EQ(w.form.edtASX.text(), at(c.asx));
    EXPECT_EQ(w.form.edtBase.text(), at(c.base));
    EXPECT_EQ(w.form.edtBaseNum.text(), c.first);
    EXPECT_EQ(w.form.edtMp3Num.text(), c.count);
    EXPECT_EQ(w.shell.texts(), c.messages);
    if (!c.asx.empty()) {
      EXPECT_EQ(w.form.StringGrid1.cell(1, 1), "One");
    }
  }
}

// A dropped MP3 is a chosen one: the MP3 dialog opens in its folder next.
TEST(DroppedFiles, CountAsChosenForTheDialogFolders) {
  TempDir music, rips;
  Window w;
  w.form.open_files({music / "album.asx", rips / "Track01.mp3"});
  EXPECT_EQ(w.open(&TfrmMain::sbtnASXClick), music.path() + sep);
  EXPECT_EQ(w.open(&TfrmMain::sbtnMP3Click), rips.path() + sep);
}

}  // namespace
