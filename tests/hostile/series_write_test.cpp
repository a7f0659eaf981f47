#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/main_form.h"
#include "hostile/hostile_corpus.h"
#include "support/file_ops.h"
#include "support/scripted_shell.h"
#include "tags/mp3_fixture.h"

// The whole write command, with the real tag library, over a series Track01..Track03 whose
// second file is hostile or odd: the .asx read, the series chosen, written, renamed in mode 1.
namespace {

using namespace hostile_test;
using testing_support::file_id_of;
using testing_support::fs_path;
using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::write_file;
using tagtest::listing;

constexpr std::size_t kFrames = 12;

enum class SeriesOutcome {
  refused,    // an error box for Track02, which keeps its bytes; the others written; all renamed
  written,    // every file written and renamed
  shortened,  // the series count stops before Track02: the counts differ and nothing is touched
};

struct SeriesCase {
  std::string name;
  std::function<void(const std::string& dir)> make;  // makes dir/Track02.mp3 and what goes with it
  SeriesOutcome outcome;
  std::function<void(const std::string& dir)> after_choosing = {};  // a change before the write button
  std::vector<std::string> more_names = {};  // what else stays in the folder
  std::function<void(const std::string& dir)> check_more = {};
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

std::string track2(const std::string& dir) { return dir + "/Track02.mp3"; }

// A tag of ours already in the file: the next one fits in place.
void write_old_tag(const std::string& path) {
  tags::TagInfo info = tagtest::sample_info();
  ASSERT_NE(tags::tag_lib_write(path.c_str(), &info, 1, 1), 0);
}

std::vector<SeriesCase> series_cases() {
  std::vector<SeriesCase> cases;
  for (const CorpusFile& file : corpus()) {
    SeriesCase c{test_name(file.name),
                 [name = std::string(file.name)](const std::string& dir) {
                   write_file(track2(dir), read_file(corpus_path(name)));
                 },
                 file.outcome == Outcome::written ? SeriesOutcome::written : SeriesOutcome::refused};
    if (file.check_more) {
      c.check_more = [check = file.check_more](const std::string& dir) {
        const std::string path = dir + "/(ABC)Two.mp3";
        check(path, read_file(path));
      };
    }
    cases.push_back(std::move(c));
  }

  const auto plain = [](const std::string& dir) { write_file(track2(dir), mpeg_audio(kFrames, 2)); };
  // The series count takes only files that may be read and written: these end the series.
  cases.push_back({"Directory", [](const std::string& dir) { std::filesystem::create_directory(fs_path(track2(dir))); },
                   SeriesOutcome::shortened});
  if (testing_support::has_fifos) {
    cases.push_back({"Fifo", [](const std::string& dir) { ASSERT_TRUE(testing_support::make_fifo(track2(dir))); },
                     SeriesOutcome::shortened});
  }
  cases.push_back({"ReadOnly",
                   [plain](const std::string& dir) {
                     plain(dir);
                     ASSERT_TRUE(testing_support::make_read_only(track2(dir)));
                   },
                   SeriesOutcome::shortened});
  // Made read-only once the series was chosen: found before anything is written, and failed in
  // its place; the other files are written all the same.
  cases.push_back({"ReadOnlyAfterChoosing", plain, SeriesOutcome::refused,
                   [](const std::string& dir) { ASSERT_TRUE(testing_support::make_read_only(track2(dir))); }});
  // Written through: the file in the store gets the tag and keeps its name; the link is what
  // the rename renames, and it still leads to the file.
  cases.push_back({"Symlink",
                   [](const std::string& dir) {
                     std::filesystem::create_directory(fs_path(dir + "/store"));
                     write_file(dir + "/store/real.mp3", mpeg_audio(kFrames, 2));
                     std::filesystem::create_symlink("store/real.mp3", fs_path(track2(dir)));
                   },
                   SeriesOutcome::written, {}, {"store"},
                   [](const std::string& dir) {
                     EXPECT_TRUE(std::filesystem::is_symlink(fs_path(dir + "/(ABC)Two.mp3")));
                     std::error_code ec;
                     EXPECT_EQ(std::filesystem::read_symlink(fs_path(dir + "/(ABC)Two.mp3"), ec), "store/real.mp3");
                     EXPECT_EQ(listing(dir + "/store"), "real.mp3\n");
                   }});
  // A tag that must grow would need a new file, which would leave the other name with the old
  // one: refused. A tag that fits is written in place, so both names see it.
  cases.push_back({"HardLinkTagMustGrow",
                   [plain](const std::string& dir) {
                     plain(dir);
                     ASSERT_TRUE(testing_support::hard_link(track2(dir), dir + "/backup.mp3"));
                   },
                   SeriesOutcome::refused, {}, {"backup.mp3"},
                   [](const std::string& dir) {
                     EXPECT_EQ(file_id_of(dir + "/backup.mp3"), file_id_of(dir + "/(ABC)Two.mp3"));
                     EXPECT_TRUE(read_file(dir + "/backup.mp3") == mpeg_audio(kFrames, 2));
                   }});
  cases.push_back({"HardLinkTagFits",
                   [plain](const std::string& dir) {
                     plain(dir);
                     write_old_tag(track2(dir));
                     ASSERT_TRUE(testing_support::hard_link(track2(dir), dir + "/backup.mp3"));
                   },
                   SeriesOutcome::written, {}, {"backup.mp3"},
                   [](const std::string& dir) {
                     EXPECT_EQ(file_id_of(dir + "/backup.mp3"), file_id_of(dir + "/(ABC)Two.mp3"));
                     EXPECT_TRUE(read_file(dir + "/backup.mp3") == read_file(dir + "/(ABC)Two.mp3"));
                   }});
  return cases;
}

// Our tags, as TagLib reads them, around the audio the file had.
void expect_written(const std::string& path, const std::string& title, int n, const std::string& audio) {
  SCOPED_TRACE(path);
  const std::string bytes = read_file(path);
  expect_one_tag_of_each(bytes);
  EXPECT_TRUE(kept_bytes(bytes) == audio) << "the audio changed";
  TagLib::MPEG::File file(path.c_str(), false);
  ASSERT_TRUE(file.hasID3v2Tag());
  TagLib::ID3v2::Tag& v2 = *file.ID3v2Tag();
  EXPECT_EQ(tagtest::frame_text(v2, "TIT2"), title);
  EXPECT_EQ(tagtest::frame_text(v2, "TPE1"), "ABC");
  EXPECT_EQ(tagtest::frame_text(v2, "TALB"), "XYZ");
  EXPECT_EQ(tagtest::frame_text(v2, "COMM"), "Track0" + std::to_string(n));
  EXPECT_EQ(tagtest::frame_text(v2, "TCON"), "Jpop");
  ASSERT_TRUE(file.hasID3v1Tag());
  EXPECT_EQ(file.ID3v1Tag()->title().to8Bit(true), title);
  EXPECT_EQ(file.ID3v1Tag()->track(), static_cast<unsigned>(n));
}

class SeriesWithAHostileFile : public testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesWithAHostileFile, EndsAsAUserExpects) {
  const SeriesCase& c = GetParam();
  testing_support::TempDir root;
  const std::string dir = root.path();
  write_file(dir + "/album.asx", read_file(corpus_path("album.asx")));
  write_file(dir + "/Track01.mp3", mpeg_audio(kFrames, 1));
  write_file(dir + "/Track03.mp3", mpeg_audio(kFrames, 3));
  c.make(dir);
  const bool track2_is_file = std::filesystem::is_regular_file(fs_path(track2(dir)));
  const std::string before = track2_is_file ? read_file(track2(dir)) : std::string();
  const std::string names_before = listing(dir);

  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  form.FormCreate();
  shell.queue_dialog(dir + "/album.asx");
  form.sbtnASXClick();
  shell.queue_dialog(dir + "/Track01.mp3");
  form.sbtnMP3Click();
  if (c.after_choosing) c.after_choosing(dir);
  form.cmbRename.set_item_index(1);
  if (c.outcome != SeriesOutcome::shortened) shell.queue_answer(toolkit::Answer::yes);  // no year in the .asx
  form.sbtnExecClick();
  EXPECT_TRUE(shell.script_used_up());
  ASSERT_EQ(form.edtAsxNum.text(), "3");

  if (c.outcome == SeriesOutcome::shortened) {
    EXPECT_EQ(form.edtMp3Num.text(), "01");
    EXPECT_EQ(shell.texts(), std::vector<std::string>{"曲情報から得た曲数とMP3のファイル数が違います"});
    EXPECT_EQ(listing(dir), names_before);
    EXPECT_TRUE(read_file(dir + "/Track01.mp3") == mpeg_audio(kFrames, 1));
    if (track2_is_file) {
      EXPECT_TRUE(read_file(track2(dir)) == before);
    }
    return;
  }

  ASSERT_EQ(form.edtMp3Num.text(), "03");
  std::vector<std::string> texts{"ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？"};
  if (c.outcome == SeriesOutcome::refused) {
    texts.push_back("[" + track2(dir) + "]の書き込みに失敗しました");
    texts.push_back("処理完了\n3個のﾌｧｲﾙのうち1個の書き込みに失敗しました");
  } else {
    texts.push_back("処理完了");
  }
  EXPECT_EQ(shell.texts(), texts);

  std::vector<std::string> names{"(ABC)One.mp3", "(ABC)Three.mp3", "(ABC)Two.mp3", "album.asx"};
  names.insert(names.end(), c.more_names.begin(), c.more_names.end());
  std::sort(names.begin(), names.end());
  std::string expected_listing;
  for (const auto& name : names) expected_listing += name + "\n";
  EXPECT_EQ(listing(dir), expected_listing);

  expect_written(dir + "/(ABC)One.mp3", "One", 1, mpeg_audio(kFrames, 1));
  expect_written(dir + "/(ABC)Three.mp3", "Three", 3, mpeg_audio(kFrames, 3));
  const std::string renamed = dir + "/(ABC)Two.mp3";
  if (c.outcome == SeriesOutcome::refused) {
    EXPECT_TRUE(read_file(renamed) == before) << "the refused file changed";
  } else {
    expect_written(renamed, "Two", 2, kept_bytes(before));
  }
  if (c.check_more) c.check_more(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesWithAHostileFile, testing::ValuesIn(series_cases()),
                         [](const testing::TestParamInfo<SeriesCase>& p) { return p.param.name; });

}  // namespace
