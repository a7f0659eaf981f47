#include "app/main_form.h"

#include <cstring>
#include <string>

#include "series/series_path.h"
#include "tags/record_conventions.h"

TfrmMain::TfrmMain(toolkit::Shell& shell) : TfrmMain(shell, tags::default_tag_library()) {}

TfrmMain::TfrmMain(toolkit::Shell& shell, tags::TagLibrary& tags) : shell_(shell), tags_(tags) {
  // A series holds at most 99 files, so the write command takes no title past row 99: the grid
  // shows every row up to there, that each such title can be seen and corrected.
  StringGrid1.set_last_shown_row(series::last_number + 1);
  cmbRename.add_item("\x95\xcf\x8a\xb7\x82\xb5\x82\xc8\x82\xa2");  // 変換しない
  cmbRename.add_item("(artist)\x8b\xc8\x96\xbc.mp3");               // (artist)曲名.mp3
  cmbRename.add_item("(album)\x8b\xc8\x96\xbc.mp3");                // (album)曲名.mp3
  cmbRename.add_item("(album-01)\x8b\xc8\x96\xbc.mp3");             // (album-01)曲名.mp3
}

void TfrmMain::FormCreate() {
  tags_.init();
  for (int n = 0; n < tags::genre_count; ++n) {
    // A fresh record each time: a library that finds no name leaves the field as it was.
    tags::TagInfo info{};
    info.genre_number = n;
    tags_.genre_name(&info);
    // The library promises a terminated name; never read past the field if it broke that.
    const std::size_t len = strnlen(info.genre_name, sizeof info.genre_name);
    cmbGenre.add_item(std::to_string(n) + ":" + std::string(info.genre_name, len));
  }
  cmbGenre.set_item_index(146);
  cmbRename.set_item_index(0);
}

void TfrmMain::sbtnHelpClick() { shell_.run_about_box(); }
