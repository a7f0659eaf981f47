/*
 * Lets the user pick a tune file or the first MP3 of a series and copies what is read from it into
 * the form's controls. Both handlers share OpenDialog1 and run alike: set up the dialog, return
 * quietly if it is cancelled, read the choice, then show an error or fill the fields.
 */
#include <string>

#include "app/main_form.h"
#include "series/series_path.h"
#include "series/series_scan.h"
#include "tuneinfo/read_asx.h"

namespace {

// The one filter list of the shared file dialog; each handler picks its entry by index.
constexpr const char* dialog_filter = "MP3(*.*)|*.mp3|曲情報(*.asx)|*.asx|全てのﾌｧｲﾙ(*.*)|*.*";
constexpr const char* caption = "Tunaro";

// Sets these fields afresh on each call, as the other handler may have used the dialog last.
// filter_index counts the filter's pairs from 1, so 2 is the asx entry and 1 the MP3 entry.
void set_up_dialog(toolkit::OpenDialog& dialog, const char* title, const char* default_ext, int filter_index) {
  dialog.filter = dialog_filter;
  dialog.default_ext = default_ext;
  dialog.file_name.clear();
  dialog.filter_index = filter_index;
  dialog.title = title;
}

}  // namespace

void TfrmMain::sbtnASXClick() {
  set_up_dialog(OpenDialog1, "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい", "*.asx", 2);
  if (!shell_.run_open_dialog(OpenDialog1)) return;
  // Set before the read, so the path stays shown even when the file cannot be opened.
  edtASX.set_text(OpenDialog1.file_name);

  const auto content = tuneinfo::read_asx_file(edtASX.text());
  if (!content) {
    shell_.message_box("ASXﾌｧｲﾙが開けません", caption, toolkit::Icon::error, toolkit::Buttons::ok);
    return;
  }
  StringGrid1.set_cell(0, 0, std::string(tuneinfo::heading_number));
  StringGrid1.set_cell(1, 0, std::string(tuneinfo::heading_ruler));
  // A value the file lacks leaves the field's present text alone.
  if (content->artist) edtArtist.set_text(*content->artist);
  if (content->album) edtAlbum.set_text(*content->album);
  if (content->genre) edtGenre.set_text(*content->genre);
  // The headings and album fields are filled by now; the tune rows and the count keep what they
  // held.
  if (!content->has_entries) return;
  for (const auto& tune : content->rows) {
    StringGrid1.set_cell(0, tune.row, std::to_string(tune.row));
    StringGrid1.set_cell(1, tune.row, tune.title);
  }
  edtAsxNum.set_text(std::to_string(content->tune_count));
}

void TfrmMain::sbtnMP3Click() {
  set_up_dialog(OpenDialog1, "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。", "*.mp3", 1);
  if (!shell_.run_open_dialog(OpenDialog1)) return;

  // Checked before any field is set, so a refused file leaves the series shown as it was.
  const series::Scan scan = series::scan_path(OpenDialog1.file_name);
  if (scan.error != series::ScanError::none) {
    shell_.message_box(scan.error == series::ScanError::extension ? "拡張子がmp3のﾌｧｲﾙを指定してください"
                                                                  : "ﾍﾞｰｽ名+連番.mp3を指定してください",
                       caption, toolkit::Icon::error, toolkit::Buttons::ok);
    return;
  }
  edtBaseNum.set_text(series::two_digits(scan.first_number));
  edtBase.set_text(scan.base);
  edtMp3Num.set_text(series::two_digits(series::count_files(scan.base, scan.first_number)));
}
