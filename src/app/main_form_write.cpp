/*
 * Collects the controls' texts into one set of fields, adds the UTF-8 texts behind unedited
 * imports, and runs the write command on them with the grid.
 */
#include "app/main_form.h"
#include "writer/write_command.h"

namespace {

// The whole text while the control still shows what the import put there.
template <typename Full>
std::string whole_if_unchanged(const Full& full, const std::string& shown) {
  // Compared by text, so a field edited and then typed back counts as unchanged; empty means no
  // whole text applies.
  return full && full->shown == shown ? full->utf8 : std::string();
}

}  // namespace

void TfrmMain::sbtnExecClick() {
  // Cleared first, so an exception below cannot leave an earlier run's outcome standing.
  last_write_outcome_.reset();
  writer::WriteFields fields{
      .asx_path = edtASX.text(),
      .base_path = edtBase.text(),
      .base_num = edtBaseNum.text(),
      .mp3_num = edtMp3Num.text(),
      .asx_num = edtAsxNum.text(),
      .artist = edtArtist.text(),
      .album = edtAlbum.text(),
      .year = edtYear.text(),
      .genre = edtGenre.text(),
      .genre_number = cmbGenre.item_index(),
      .rename_mode = cmbRename.item_index(),
      .full_artist = whole_if_unchanged(full_artist_, edtArtist.text()),
      .full_album = whole_if_unchanged(full_album_, edtAlbum.text()),
      .full_genre = whole_if_unchanged(full_genre_, edtGenre.text()),
      .full_titles = {},
  };
  // An edited row is skipped, not erased: its entry counts again once the cell shows the imported
  // text.
  for (const auto& [row, full] : full_titles_)
    if (StringGrid1.cell(1, row) == full.shown) fields.full_titles[row] = full.utf8;
  last_write_outcome_ = writer::run_write_command(fields, StringGrid1, shell_, tags_);
}
