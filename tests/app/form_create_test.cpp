#include <gtest/gtest.h>

#include <cstring>

#include "app/main_form.h"
#include "support/scripted_shell.h"

namespace {

// Counts calls and checks that each genre lookup sees a record with only the number set.
class CountingTags : public taglib::TagLibrary {
 public:
  int init() override {
    ++inits;
    return 1;
  }
  int genre_name(taglib::TagInfo* info) override {
    const taglib::TagInfo blank{};
    if (std::memcmp(info->title, blank.title, offsetof(taglib::TagInfo, genre_number)) != 0) ++dirty_records;
    numbers.push_back(info->genre_number);
    return taglib::TagLibrary::genre_name(info);
  }
  int inits = 0, dirty_records = 0;
  std::vector<int> numbers;
};

TEST(FormCreate, FillsTheGenreListThroughOneInitAnd256Lookups) {
  testing_support::ScriptedShell shell;
  CountingTags tags;
  TfrmMain form(shell, tags);
  form.FormCreate();

  EXPECT_EQ(tags.inits, 1);
  ASSERT_EQ(tags.numbers.size(), 256u);
  for (int n = 0; n < 256; ++n) EXPECT_EQ(tags.numbers[n], n);
  EXPECT_EQ(tags.dirty_records, 0);

  const auto& items = form.cmbGenre.items();
  ASSERT_EQ(items.size(), 256u);
  EXPECT_EQ(items[0], "0:Blues");
  EXPECT_EQ(items[146].substr(0, 4), "146:");
  EXPECT_EQ(items[192], "192:");
  EXPECT_EQ(items[255], "255:");
  EXPECT_EQ(form.cmbGenre.item_index(), 146);
  EXPECT_EQ(form.cmbRename.item_index(), 0);
  EXPECT_TRUE(shell.messages.empty());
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
  EXPECT_EQ(form.StringGrid1.cell(1, 0), "");
  EXPECT_EQ(form.cmbRename.items(),
            (std::vector<std::string>{"\x95\xcf\x8a\xb7\x82\xb5\x82\xc8\x82\xa2", "(artist)\x8b\xc8\x96\xbc.mp3",
                                      "(album)\x8b\xc8\x96\xbc.mp3", "(album-01)\x8b\xc8\x96\xbc.mp3"}));
}

}  // namespace
