#pragma once
// Tunaro's main window: its controls, which hold all of the program's state, and its handlers.

#include "taglib/tag_lib.h"
#include "toolkit/combo_box.h"
#include "toolkit/convert.h"
#include "toolkit/default_error.h"
#include "toolkit/edit.h"
#include "toolkit/shell.h"
#include "toolkit/string_grid.h"

class TfrmMain {
 public:
  explicit TfrmMain(toolkit::Shell& shell);
  TfrmMain(toolkit::Shell& shell, taglib::TagLibrary& tags);
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  toolkit::Edit edtASX{true}, edtArtist, edtAlbum, edtYear, edtGenre, edtAsxNum{true}, edtBase{true},
      edtBaseNum{true}, edtMp3Num{true};
  toolkit::ComboBox cmbGenre, cmbRename;
  toolkit::StringGrid StringGrid1{2, 30};
  toolkit::OpenDialog OpenDialog1;

  void FormCreate();
  void sbtnASXClick();
  void sbtnMP3Click();
  void sbtnExecClick();
  void sbtnHelpClick();
  // Not bound to any event: the library is released by the process ending.
  void FormClose();

  toolkit::Shell& shell() { return shell_; }
  taglib::TagLibrary& tags() { return tags_; }

 private:
  toolkit::Shell& shell_;
  taglib::TagLibrary& tags_;
};
