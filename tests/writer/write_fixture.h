#pragma once
// A window ready to write three tunes, with a tag library that records instead of writing.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "support/scripted_shell.h"
#include "support/tag_bytes.h"

namespace writer_test {

struct WrittenTag {
  std::string path;
  taglib::TagInfo info;
  int write_v1, write_v2;
};

// Records every write; a path in failing gets 0, every other the result set.
class RecordingTags : public taglib::TagLibrary {
 public:
  int write(const char* path, const taglib::TagInfo* info, int write_v1, int write_v2) override {
    written.push_back({path, *info, write_v1, write_v2});
    if (on_write) on_write(path);
    return failing.count(path) ? 0 : result;
  }
  std::string last_failure() override { return failure; }
  std::vector<WrittenTag> written;
  std::set<std::string> failing;
  int result = 1;
  std::string failure;  // what last_failure() says
  std::function<void(const std::string&)> on_write;
};

inline const std::string kDone = "処理完了";

class WriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.FormCreate();
    form.edtASX.set_text("/music/album.asx");
    form.edtBase.set_text("/music/Track");
    form.edtBaseNum.set_text("01");
    form.edtMp3Num.set_text("03");
    form.edtAsxNum.set_text("3");
    form.edtArtist.set_text("ABC");
    form.edtAlbum.set_text("XYZ");
    form.edtYear.set_text("2001");
    form.edtGenre.set_text("Jpop");
    set_titles({"One", "Two", "Three"});
  }

  void set_titles(const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) form.StringGrid1.set_cell(1, static_cast<int>(i) + 1, titles[i]);
  }

  // The busy state must be off after the command, whichever way it ended.
  void expect_not_busy() const {
    EXPECT_TRUE(shell.busy_changes.empty() || !shell.busy_changes.back());
  }

  testing_support::ScriptedShell shell;
  RecordingTags tags;
  TfrmMain form{shell, tags};
};

// A record as the write command must hand it over: every byte after each text zero.
inline taglib::TagInfo record(const std::string& title, const std::string& artist, const std::string& album,
                              const std::string& year, const std::string& comment, int genre_number,
                              const std::string& genre_name) {
  return testing_support::make_record({.title = title, .artist = artist, .album = album, .year = year,
                                       .comment = comment, .genre_number = genre_number, .genre_name = genre_name});
}

inline bool same_bytes(const taglib::TagInfo& a, const taglib::TagInfo& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace writer_test
