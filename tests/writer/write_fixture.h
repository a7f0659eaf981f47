#pragma once
// A window ready to write three tunes of a series on disk, with a tag library that records
// instead of writing.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "support/file_ops.h"
#include "support/files.h"
#include "support/scripted_shell.h"
#include "support/tag_bytes.h"

namespace writer_test {

struct WrittenTag {
  std::string path;
  tags::TagInfo info;
  int write_v1, write_v2;
};

// Records every write; a path in failing gets the fault failure, and every other path the
// fault result (none: written), as the real library gives every failure a reason. A group is
// full at group_size files, and gives its results only at finish(), as the real one does.
class RecordingTags : public tags::TagLibrary {
 public:
  platform::FileFault write(const char* path, const tags::TagInfo* info, int write_v1, int write_v2) {
    written.push_back({path, *info, write_v1, write_v2});
    if (on_write) on_write(path);
    if (failing.count(path)) return failure;
    return result;
  }
  std::unique_ptr<tags::WriteGroup> begin_group() override { return std::make_unique<Group>(*this); }

  std::vector<WrittenTag> written;
  std::vector<std::size_t> finished;  // how many files each finish() reported
  std::vector<tags::FullTexts> texts;  // the whole texts given beside each record
  std::set<std::string> failing;
  platform::FileFault result = platform::FileFault::none;
  platform::FileFault failure = platform::FileFault::io_error;
  std::function<void(const std::string&)> on_write;
  std::size_t group_size = 2;

 private:
  class Group : public tags::WriteGroup {
   public:
    explicit Group(RecordingTags& tags) : tags_(tags) {}
    platform::FileFault add(const char* path, const tags::TagInfo* info, int write_v1, int write_v2,
                            const tags::FullTexts& texts = {}) override {
      tags_.texts.push_back(texts);
      results_.push_back(tags_.write(path, info, write_v1, write_v2));
      return results_.back();
    }
    bool full() const override { return results_.size() >= tags_.group_size; }
    std::vector<platform::FileFault> finish() override {
      tags_.finished.push_back(results_.size());
      return std::exchange(results_, {});
    }

   private:
    RecordingTags& tags_;
    std::vector<platform::FileFault> results_;
  };
};

inline const std::string kDone = "処理完了";
inline const std::string kNothingToWrite = "処理完了\nｼﾘｰｽﾞにﾌｧｲﾙがないため、何も書き込んでいません";
// The completion notice after failures: how many of the series' files failed in each phase.
inline std::string done_with_failures(int files, int tags_failed, int renames_failed = 0) {
  std::string text = kDone + "\n" + std::to_string(files) + "個のﾌｧｲﾙのうち";
  if (tags_failed > 0) text += std::to_string(tags_failed) + "個の書き込み";
  if (tags_failed > 0 && renames_failed > 0) text += "と";
  if (renames_failed > 0) text += std::to_string(renames_failed) + "個のﾌｧｲﾙ名の変更";
  return text + "に失敗しました";
}

// Works in a folder while it lives: for a series named without one.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(testing_support::fs_path(folder));
  }
  ~CurrentFolder() { std::filesystem::current_path(before_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path before_;
};

class WriteTest : public ::testing::Test {
 protected:
  // Track01.mp3 to Track03.mp3 in a folder of their own, each holding "file n" so that a lost or
  // swapped file shows.
  void SetUp() override {
    for (int n = 1; n <= 3; ++n) testing_support::write_file(path(n), "file " + std::to_string(n));
    form.FormCreate();
    form.edtASX.set_text(dir / "album.asx");
    form.edtBase.set_text(dir / "Track");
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

  // The folder, the window and the tag library as SetUp() left them: for each case of a table.
  void start_again() {
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(dir.path())))
      std::filesystem::remove(entry.path());
    SetUp();
    shell = {};
    tags.written.clear();
    tags.failing.clear();
  }

  // The busy state must be off after the command, whichever way it ended.
  void expect_not_busy() const {
    EXPECT_TRUE(shell.busy_changes.empty() || !shell.busy_changes.back());
  }

  // The file of the series with serial number n.
  std::string path(int n) const { return dir / ((n < 10 ? "Track0" : "Track") + std::to_string(n) + ".mp3"); }

  testing_support::TempDir dir;
  testing_support::ScriptedShell shell;
  RecordingTags tags;
  TfrmMain form{shell, tags};
};

// A record as the write command must hand it over: every byte after each text zero.
inline tags::TagInfo record(const std::string& title, const std::string& artist, const std::string& album,
                              const std::string& year, const std::string& comment, int genre_number,
                              const std::string& genre_name) {
  return testing_support::make_record({.title = title, .artist = artist, .album = album, .year = year,
                                       .comment = comment, .genre_number = genre_number, .genre_name = genre_name});
}

inline bool same_bytes(const tags::TagInfo& a, const tags::TagInfo& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace writer_test
