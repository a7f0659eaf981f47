#include <algorithm>
#include <string>
#include <string_view>

#include "app/main_form.h"
#include "platform/folder_entries.h"
#include "platform/path_rules.h"
#include "series/series_path.h"
#include "series/series_scan.h"
#include "tuneinfo/cue_sheet.h"
#include "tuneinfo/read_asx.h"
#include "tuneinfo/track_list.h"

namespace {

// The one filter list of the shared file dialog; each handler picks its entry by index.
// The other title sources come after the first three, whose places the handlers rely on.
constexpr const char* dialog_filter =
    "MP3(*.*)|*.mp3|曲情報(*.asx)|*.asx|全てのﾌｧｲﾙ(*.*)|*.*|CUEｼｰﾄ(*.cue)|*.cue|曲名ﾘｽﾄ(*.txt)|*.txt";
constexpr const char* caption = "Tunaro";

void set_up_dialog(toolkit::OpenDialog& dialog, const char* title, const char* default_ext, int filter_index,
                   std::string initial_dir) {
  dialog.filter = dialog_filter;
  dialog.default_ext = default_ext;
  dialog.file_name.clear();
  dialog.filter_index = filter_index;
  dialog.title = title;
  dialog.initial_dir = std::move(initial_dir);
}

// The folder of a path with its separator ("/music/" of "/music/a.asx"), so that a file at the
// root keeps its root; empty when the path names no folder.
std::string folder_of(const std::string& path) {
  const std::size_t pos = platform::last_separator(path);
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

bool has_extension(const std::string& path, std::string_view wanted) {
  if (path.size() < wanted.size()) return false;
  std::string ext = path.substr(path.size() - wanted.size());
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return ext == wanted;
}

bool is_tune_file(const std::string& path) {
  return has_extension(path, ".asx") || has_extension(path, ".cue") || has_extension(path, ".txt");
}

// A dropped folder stands for the files directly in it, as if they had been dropped together.
// A folder with no file in it stays itself, so that the drop is answered with a message.
std::vector<std::string> with_folders_opened(const std::vector<std::string>& dropped) {
  std::vector<std::string> paths;
  for (const std::string& path : dropped) {
    const auto entries = platform::folder_entries(path);
    if (entries && !entries->empty()) {
      paths.insert(paths.end(), entries->begin(), entries->end());
    } else {
      paths.push_back(path);
    }
  }
  return paths;
}

}  // namespace

void TfrmMain::sbtnASXClick() {
  set_up_dialog(OpenDialog1, "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい", "*.asx", 2, folder_of(edtASX.text()));
  if (!shell_.run_open_dialog(OpenDialog1)) return;
  open_tune_file(OpenDialog1.file_name);
}

bool TfrmMain::open_tune_file(const std::string& path) {
  if (has_extension(path, ".cue")) return open_title_source(path, true);
  if (has_extension(path, ".txt")) return open_title_source(path, false);
  edtASX.set_text(path);

  platform::FileFault why = platform::FileFault::none;
  const auto content = tuneinfo::read_asx_file(edtASX.text(), &why);
  if (!content) {
    shell_.message_box_with_detail("ASXﾌｧｲﾙが開けません", caption, toolkit::Icon::error, toolkit::Buttons::ok,
                                   platform::path_for_message(path) + ": " + platform::describe(why, path));
    return false;
  }
  fill_titles(*content);
  // Bytes of the tune file that are no character show as U+FFFD, and would be written so.
  std::vector<std::string> places;
  const auto look = [&places](const std::string& label, const std::optional<std::string>& text) {
    if (!text) return;
    for (const std::string& bytes : tuneinfo::not_shift_jis_in(*text))
      if (places.size() < tuneinfo::max_places) places.push_back(label + ": " + bytes);
  };
  look("ｱｰﾃｨｽﾄ", content->artist);
  look("ｱﾙﾊﾞﾑ", content->album);
  look("ｼﾞｬﾝﾙ", content->genre);
  for (const auto& tune : content->rows) look(std::to_string(tune.row) + "曲目", tune.title);
  report_not_shift_jis(path, places);
  return true;
}

void TfrmMain::report_not_shift_jis(const std::string& path, const std::vector<std::string>& places) {
  if (places.empty()) return;
  std::string detail = platform::path_for_message(path);
  for (const std::string& place : places) detail += "\n" + place;
  shell_.message_box_with_detail("Shift-JISとして読めない文字があります。ほかの文字ｺｰﾄﾞで書かれたﾌｧｲﾙかもしれません", caption,
                                 toolkit::Icon::information, toolkit::Buttons::ok, detail);
}

bool TfrmMain::open_title_source(const std::string& path, bool cue) {
  const char* what = cue ? "CUEｼｰﾄ" : "曲名ﾘｽﾄ";
  platform::FileFault why = platform::FileFault::none;
  const auto titles = tuneinfo::read_title_file(path, cue ? tuneinfo::read_cue : tuneinfo::read_track_list, &why);
  if (!titles) {
    shell_.message_box_with_detail(std::string(what) + "が開けません", caption, toolkit::Icon::error,
                                   toolkit::Buttons::ok,
                                   platform::path_for_message(path) + ": " + platform::describe(why, path));
    return false;
  }
  if (titles->fault) {
    const auto& fault = *titles->fault;
    std::string detail = platform::path_for_message(path) + ": ";
    if (fault.line > 0) detail += std::to_string(fault.line) + "行目: ";
    shell_.message_box_with_detail(std::string(what) + "が読めません", caption, toolkit::Icon::error,
                                   toolkit::Buttons::ok, detail + fault.what);
    return false;
  }
  edtASX.set_text(path);
  fill_titles(titles->content);
  report_lost(titles->lost);
  report_not_shift_jis(path, titles->not_shift_jis);
  return true;
}

void TfrmMain::fill_titles(const tuneinfo::AsxContent& content) {
  StringGrid1.set_cell(0, 0, std::string(tuneinfo::heading_number));
  StringGrid1.set_cell(1, 0, std::string(tuneinfo::heading_ruler));
  // A text put into a control leaves the whole text of what it replaces behind.
  const auto put = [](toolkit::Edit& edit, const std::optional<std::string>& text, std::optional<FullText>& full) {
    if (!text) return;
    edit.set_text(*text);
    full.reset();
  };
  put(edtArtist, content.artist, full_artist_);
  put(edtAlbum, content.album, full_album_);
  put(edtGenre, content.genre, full_genre_);
  if (content.year) edtYear.set_text(*content.year);
  if (!content.has_entries) return;
  for (const auto& tune : content.rows) {
    full_titles_.erase(tune.row);
    StringGrid1.set_cell(0, tune.row, std::to_string(tune.row));
    StringGrid1.set_cell(1, tune.row, tune.title);
  }
  edtAsxNum.set_text(std::to_string(content.tune_count));
}

void TfrmMain::sbtnMP3Click() {
  // Rips and their tune file usually sit together.
  std::string folder = mp3_folder_.empty() ? folder_of(edtASX.text()) : mp3_folder_;
  set_up_dialog(OpenDialog1, "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。", "*.mp3", 1, std::move(folder));
  if (!shell_.run_open_dialog(OpenDialog1)) return;
  open_series(OpenDialog1.file_name);
}

bool TfrmMain::open_series(const std::string& path) {
  // Also when the file is refused: the user looks for the right one in the same folder.
  mp3_folder_ = folder_of(path);
  const series::Scan scan = series::scan_path(path);
  if (scan.error != series::ScanError::none) {
    shell_.message_box(scan.error == series::ScanError::extension ? "拡張子がmp3のﾌｧｲﾙを指定してください"
                                                                  : "ﾍﾞｰｽ名+連番.mp3を指定してください",
                       caption, toolkit::Icon::error, toolkit::Buttons::ok);
    return false;
  }
  edtBaseNum.set_text(series::two_digits(scan.first_number));
  edtBase.set_text(scan.base);
  edtMp3Num.set_text(series::two_digits(series::count_files(scan.base, scan.first_number)));
  return true;
}

void TfrmMain::open_files(const std::vector<std::string>& dropped) {
  std::vector<std::string> paths = with_folders_opened(dropped);
  const auto others = std::stable_partition(paths.begin(), paths.end(), is_tune_file);
  // The most telling kind of tune file among them is read: an album folder holds notes
  // (info.txt) beside its .asx or CUE sheet, and they must not take the place of its titles.
  for (const char* kind : {".asx", ".cue", ".txt"}) {
    bool read = false;
    for (auto it = paths.begin(); it != others; ++it)
      if (has_extension(*it, kind)) {
        open_tune_file(*it);
        read = true;
      }
    if (read) break;
  }
  // A whole album folder dropped at once: its series starts with its first MP3, whatever else
  // lies beside the rips (a cover picture, a playlist). Without any MP3 the first file gets the
  // extension's message, so that a wrong drop is not met with silence.
  const auto mp3s = std::stable_partition(others, paths.end(), [](const std::string& path) { return has_extension(path, ".mp3"); });
  const auto first = others != mp3s ? std::min_element(others, mp3s) : std::min_element(others, paths.end());
  if (first != paths.end()) open_series(*first);
}
