// Where a series stopped, told to the user: the count-mismatch box gives both numbers and the
// file the count came to, and titles read from the series' own tags name a file it left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "series/series_path.h"
#include "support/file_ops.h"
#include "support/files.h"
#include "support/scripted_shell.h"

namespace {

using testing_support::TempDir;

std::string track(const TempDir& dir, int n) { return dir / ((n < 10 ? "Track0" : "Track") + std::to_string(n) + ".mp3"); }

struct EndCase {
  const char* name;
  int files;          // Track01 on
  int read_only;      // this file is read-only (0: none)
  int tunes;          // the tune count the tune file gave
  int counted;        // the series as chosen
  std::string why;    // the count-mismatch box's reason; {dir}/ stands for the folder
  std::string left;   // what the tags import says of the file left out ("" nothing)
};

std::string with_dir(std::string text, const TempDir& dir) {
  const std::string mark = "{dir}/";
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), dir / "");
  return text;
}

TEST(SeriesEnd, TheUserIsToldWhereTheSeriesStoppedAndWhy) {
  const std::vector<EndCase> cases = {
      {"a 99-track album", 99, 0, 99, 98,
       "曲情報の曲数: 99、MP3のﾌｧｲﾙ数: 98\n{dir}/Track99.mp3: 連番は98までで、99は数えません",
       "[{dir}/Track99.mp3]はｼﾘｰｽﾞに含まれません|連番は98までで、99は数えません"},
      {"a read-only file", 3, 3, 3, 2, "曲情報の曲数: 3、MP3のﾌｧｲﾙ数: 2\n{dir}/Track03.mp3: 読み取り専用です",
       "[{dir}/Track03.mp3]はｼﾘｰｽﾞに含まれません|読み取り専用です"},
      // Rows left from a longer album: the series ended where its files did.
      {"rows of another album", 10, 0, 40, 10, "曲情報の曲数: 40、MP3のﾌｧｲﾙ数: 10\n{dir}/Track11.mp3: ﾌｧｲﾙがありません", ""},
      {"more files than tunes", 3, 0, 2, 3, "曲情報の曲数: 2、MP3のﾌｧｲﾙ数: 3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    for (int n = 1; n <= c.files; ++n) testing_support::write_file(track(dir, n), testing_support::mpeg_audio(1, 1));
    if (c.read_only) {
      ASSERT_TRUE(testing_support::make_read_only(track(dir, c.read_only)));
    }
    testing_support::ScriptedShell shell;
    TfrmMain form(shell);
    form.FormCreate();
    shell.queue_dialog(track(dir, 1));
    form.sbtnMP3Click();
    ASSERT_EQ(form.edtMp3Num.text(), series::two_digits(c.counted));

    form.edtASX.set_text(dir / "album.asx");
    form.edtAsxNum.set_text(std::to_string(c.tunes));
    form.edtYear.set_text("2001");
    const std::string before = testing_support::read_file(track(dir, 1));
    form.sbtnExecClick();
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "曲情報から得た曲数とMP3のファイル数が違います");
    EXPECT_EQ(shell.messages[0].detail, with_dir(c.why, dir));
    EXPECT_EQ(testing_support::read_file(track(dir, 1)), before);

    shell.messages.clear();
    ASSERT_TRUE(form.read_series_tags());
    std::vector<std::string> told;
    // Untagged files: that no title was found is told too, and is not what this checks.
    for (const auto& m : shell.messages)
      if (m.text != "ﾀｲﾄﾙのないﾌｧｲﾙがあります") told.push_back(m.text + "|" + m.detail);
    EXPECT_EQ(told, c.left.empty() ? std::vector<std::string>{} : std::vector<std::string>{with_dir(c.left, dir)});
  }
}

}  // namespace
