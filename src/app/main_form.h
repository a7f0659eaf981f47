#pragma once
// Tunaro's main window: its controls, which hold all of the program's state, and its handlers.
// Defined in main_form.cpp (start-up and the About box), main_form_open.cpp (the tune file and
// the series, by dialog, drop or command line), main_form_titles.cpp (titles pasted into the
// grid or read from the series' tags) and main_form_write.cpp (the write command).
// What each control is and where it stands: app/form_table.h.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tags/tag_lib.h"
#include "toolkit/combo_box.h"
#include "toolkit/convert.h"
#include "toolkit/default_error.h"
#include "toolkit/edit.h"
#include "toolkit/shell.h"
#include "toolkit/string_grid.h"
#include "tuneinfo/read_asx.h"
#include "tuneinfo/source_text.h"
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
  // The tune file by its extension (any case): a CUE sheet (.cue) or a track list (.txt) fill
  // the same fields and rows as a .asx; a sheet or list that cannot be used changes no field.
  // Any other extension is read as a .asx.
  bool open_tune_file(const std::string& path);
  bool open_series(const std::string& path);
  // Dropped files: every .asx is read, in the order given; without one, every .cue; without
  // either, every .txt (a folder's notes never replace its tune file's titles). The first
  // .mp3 by name is taken as the first file of the series, other files are passed over. Without
  // any .mp3, the first other file by name gets the extension's message. A dropped folder
  // counts as the files directly in it, in the order of their names (a folder without files
  // as itself, which gets the extension's message).
  void open_files(const std::vector<std::string>& dropped);

  // Titles pasted into the grid (Ctrl+V there): the lines of utf8_text, as a track list gives
  // them, into the rows from row down (up to the last row a series can use); the tune count
  // grows to the last row filled. Ctrl+Z there (undo_paste) puts back the rows, the headings and
  // the tune count as they were before; false when no paste is left to undo.
  void paste_titles(std::string_view utf8_text, int row);
  bool undo_paste();
  // Ctrl+T: the album fields and titles from the tags of the chosen series' files (row 1 the
  // first file), the tune count the number of files, the first file's path in edtASX as the
  // titles' source; a file whose tags cannot be read changes
  // no field. false when nothing was filled (the reason was shown).
  bool read_series_tags();
  void read_series_tags_command() { read_series_tags(); }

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

  // What a tune file, a paste or the tags give goes into the controls here, one way for all.
  void fill_titles(const tuneinfo::AsxContent& content);
  // Characters shown as U+FFFD, told once for each source read.
  // kept_whole: the texts go into the ID3v2 tag whole while left as they came.
  void report_lost(const tuneinfo::Unrepresentable& lost, bool kept_whole = false);
  // Bytes of a Shift-JIS source that are no character (tuneinfo::not_shift_jis), with where.
  void report_not_shift_jis(const std::string& path, const std::vector<std::string>& places);
  bool open_title_source(const std::string& path, bool cue);

  // The whole text of something an import put into a field or a title cell that Shift-JIS
  // could not hold (a character it lacks, more bytes than the tag record's field), with the
  // field text it gave: while the control still shows that, the ID3v2 tag takes the whole
  // text; an edit leaves it behind.
  struct FullText {
    std::string shown;  // Shift-JIS, as the import left the control
    std::string utf8;
  };
  std::optional<FullText> full_artist_, full_album_, full_genre_;
  std::map<int, FullText> full_titles_;  // by grid row
  // Keeps the whole texts behind what content (an import of the files' tags) put into the
  // controls, each made of the UTF-8 text given beside it.
  void keep_whole_texts(const tuneinfo::AsxContent& content, const std::string& artist_utf8,
                        const std::string& album_utf8, const std::string& genre_utf8,
                        const std::vector<std::string>& titles_utf8);

  // The cells and tune count a paste changed, as they were, for undo_paste.
  struct PasteUndo {
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;  // (col, row), text
    std::string tune_count;
  };
  std::optional<PasteUndo> paste_undo_;
};
