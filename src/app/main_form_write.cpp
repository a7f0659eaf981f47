/*
 * Runs the write command on what the form shows at the click: field texts and combo indexes go
 * into one struct, and the outcome is kept in last_write_outcome_.
 */
#include "app/main_form.h"
#include "writer/write_command.h"

void TfrmMain::sbtnExecClick() {
  // No earlier outcome stays visible while the command runs.
  last_write_outcome_.reset();
  const writer::WriteFields fields{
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
  };
  last_write_outcome_ = writer::run_write_command(fields, StringGrid1, shell_, tags_);
}
