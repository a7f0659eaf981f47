#include <gtest/gtest.h>

#include <taglib/id3v1genres.h>

#include <string>

#include "app/main_form.h"
#include "tags/record_conventions.h"
#include "support/scripted_shell.h"

namespace {

// Every genre number with its name, in number order, the one for Jpop chosen: what the user picks
// from is the tag library's list, whatever its size.
TEST(FormCreate, FillsTheGenreListWithEveryNumberAndItsName) {
  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  form.FormCreate();

  const auto& items = form.cmbGenre.items();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(tags::genre_count));
  for (int n = 0; n < tags::genre_count; ++n)
    EXPECT_EQ(items[n], std::to_string(n) + ":" + TagLib::ID3v1::genre(n).to8Bit()) << n;
  EXPECT_EQ(items[0], "0:Blues");
  EXPECT_EQ(items[146], "146:Jpop");
  EXPECT_EQ(items[255], "255:");
  EXPECT_EQ(form.cmbGenre.item_index(), 146);
  EXPECT_EQ(form.cmbRename.item_index(), 0);
  EXPECT_TRUE(shell.messages.empty());
}

// A lookup gets a clean record each time: a name left from the number before never shows
// under the next one.
class NamesOnlySomeNumbers : public tags::TagLibrary {
 public:
  int genre_name(tags::TagInfo* info) override {
    if (info->genre_number % 2 == 0) return tags::TagLibrary::genre_name(info);
    return 0;  // an odd number has no name, and the library says so by leaving it empty
  }
};

TEST(FormCreate, ANumberWithoutANameShowsNoOtherName) {
  testing_support::ScriptedShell shell;
  NamesOnlySomeNumbers tags;
  TfrmMain form(shell, tags);
  form.FormCreate();
  const auto& items = form.cmbGenre.items();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(tags::genre_count));
  EXPECT_EQ(items[0], "0:Blues");
  EXPECT_EQ(items[1], "1:");
  EXPECT_EQ(items[2], "2:Country");
}

TEST(FormCreate, StartStateOfTheControls) {
  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  for (const auto* edit : {&form.edtASX, &form.edtAsxNum, &form.edtBase, &form.edtBaseNum, &form.edtMp3Num})
    EXPECT_TRUE(edit->read_only());
  for (const auto* edit : {&form.edtArtist, &form.edtAlbum, &form.edtYear, &form.edtGenre}) {
    EXPECT_FALSE(edit->read_only());
    EXPECT_EQ(edit->text(), "");
  }
  EXPECT_EQ(form.StringGrid1.col_count(), 2);
  EXPECT_EQ(form.StringGrid1.row_count(), 30);
  // Every title the write command can take can be shown: a series holds at most 99 files.
  EXPECT_EQ(form.StringGrid1.last_shown_row(), 99);
  EXPECT_EQ(form.StringGrid1.cell(1, 0), "");
  EXPECT_EQ(form.cmbRename.items(),
            (std::vector<std::string>{"\x95\xcf\x8a\xb7\x82\xb5\x82\xc8\x82\xa2", "(artist)\x8b\xc8\x96\xbc.mp3",
                                      "(album)\x8b\xc8\x96\xbc.mp3", "(album-01)\x8b\xc8\x96\xbc.mp3"}));
}

}  // namespace
