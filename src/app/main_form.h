#pragma once
// Tunaro's main window: its controls, which hold all of the program's state, and its handlers.
// Defined in main_form.cpp (start-up and the About box), main_form_open.cpp (the tune file and
// the series, by dialog, drop or command line) and main_form_write.cpp (the write command).
// What each control is and where it stands: app/form_table.h.

#include <optional>
#include <string>
#include <vector>

#include "tags/tag_lib.h"
#include "toolkit/combo_box.h"
#include "toolkit/convert.h"
#include "toolkit/default_error.h"
#include "toolkit/edit.h"
#include "toolkit/shell.h"
#include "toolkit/string_grid.h"
#include "writer/write_command.h"

class TfrmMain {
 public:
  explicit TfrmMain(toolkit::Shell& shell);
  TfrmMain(toolkit::Shell& shell, tags::TagLibrary& tags);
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

  // The work of sbtnASXClick and sbtnMP3Click after their dialog, for a file that came
  // another way: dropped on the window or named on the command line. The same messages;
  // false when the file could not be used (its message was shown).
  bool open_tune_file(const std::string& path);
  bool open_series(const std::string& path);
  // Dropped files: every .asx (any case) is read as the tune file, in the order given; the first
  // .mp3 by name is taken as the first file of the series, other files are passed over. Without
  // any .mp3, the first other file by name gets the extension's message.
  void open_files(std::vector<std::string> paths);

  // How the last run of sbtnExecClick ended; nullopt before the first run and when an error
  // it did not handle (a field that is not a number) ended it.
  std::optional<writer::WriteOutcome> last_write_outcome() const { return last_write_outcome_; }

  toolkit::Shell& shell() { return shell_; }
  tags::TagLibrary& tags() { return tags_; }

 private:
  toolkit::Shell& shell_;
  tags::TagLibrary& tags_;
  // The folder of the last MP3 file chosen, where the MP3 dialog opens next.
  std::string mp3_folder_;
  std::optional<writer::WriteOutcome> last_write_outcome_;
};
