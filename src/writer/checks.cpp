/*
 * Decides whether the write command may go on, in two steps. run_checks judges the fields and
 * titles, stops at the first error or the first question answered No, and gives the file count.
 * check_series_files takes that count, looks up each file on disk and gives paths and faults in
 * matching order for the phases that follow. Nothing here changes a file.
 */
#include "writer/checks.h"

#include <charconv>

#include "platform/file_access.h"
#include "platform/path_rules.h"
#include "series/series_path.h"
#include "toolkit/convert.h"
#include "writer/rename_mode.h"
#include "writer/serial_number.h"

namespace writer {

namespace {

// The messages say 30 characters; the limit counts Shift-JIS bytes.
constexpr std::size_t kLongText = 30;

// Exactly 30 bytes pass. A full-width character takes two, so 15 of them fit and 16 (32 bytes) do
// not.
bool overlong(const std::string& text) { return text.size() > kLongText; }

// The numbers that differ, and, where the series has fewer files than there are tunes, where
// its count stopped and why: the file it came to, or the serial numbers' end.
std::string why_counts_differ(const WriteFields& fields, int file_count, int tune_count) {
  std::string why = "曲情報の曲数: " + std::to_string(tune_count) + "、MP3のﾌｧｲﾙ数: " + std::to_string(file_count);
  int first = 0;
  // The whole field must be a number that fits an int; otherwise the series cannot be followed and
  // the message gives the two counts alone.
  const auto [end, ec] = std::from_chars(fields.base_num.data(), fields.base_num.data() + fields.base_num.size(), first);
  if (ec != std::errc() || end != fields.base_num.data() + fields.base_num.size()) return why;
  if (file_count < 0 || file_count >= tune_count || fields.base_path.empty()) return why;
  if (const auto stop = series::file_after_series(fields.base_path, first, file_count))
    return why + "\n" + platform::path_for_message(stop->path) + ": " + stop->why;
  // Offsets count from 0, so file_count is the offset just past the last counted file: with 3
  // files at offsets 0 to 2, the one looked up is at 3.
  const int number = serial_number(first, file_count);
  if (number < 0 || number > series::last_number) return why;
  const auto [path, fault] = series::find_series_file(fields.base_path, number);
  if (fault == platform::FileFault::none) return why;
  return why + "\n" + platform::path_for_message(path) + ": " + platform::describe(fault, path);
}

}  // namespace

// Rows start at 1 because row 0 holds the heading; a count of 0 gives an empty list.
std::string overlong_title_list(const toolkit::StringGrid& titles, int file_count) {
  std::string list;
  for (int row = 1; row <= file_count; ++row) {
    if (overlong(titles.cell(1, row))) list += std::to_string(row) + ",";
  }
  return list;
}

std::optional<int> run_checks(const WriteFields& fields, const toolkit::StringGrid& titles, Dialogs& dialogs) {
  if (fields.asx_path.empty()) {
    dialogs.error("曲情報(*.asx)を読み込んで下さい");
    return std::nullopt;
  }
  if (fields.base_path.empty()) {
    dialogs.error("編集するMP3の先頭ﾌｧｲﾙを指定して下さい");
    return std::nullopt;
  }
  // mp3_num is converted first, so its ConvertError comes before one from asx_num. Past this check
  // the counts are equal, and file_count also bounds the title rows.
  const int file_count = toolkit::str_to_int(fields.mp3_num);
  if (const int tune_count = toolkit::str_to_int(fields.asx_num); file_count != tune_count) {
    dialogs.error("曲情報から得た曲数とMP3のファイル数が違います", why_counts_differ(fields, file_count, tune_count));
    return std::nullopt;
  }

  // Both album modes need the album name. The first row lacking a title ends the command, so one
  // box appears however many are empty.
  if (renames(fields.rename_mode)) {
    const bool by_artist = fields.rename_mode == static_cast<int>(RenameMode::artist);
    const std::string& name = by_artist ? fields.artist : fields.album;
    for (int row = 1; row <= file_count; ++row) {
      if (name.empty() || titles.cell(1, row).empty()) {
        dialogs.error(by_artist ? "ｱｰﾃｨｽﾄ名と曲名を指定して下さい" : "ｱﾙﾊﾞﾑ名と曲名を指定して下さい");
        return std::nullopt;
      }
    }
  }

  if (fields.year.empty() && !dialogs.ask("ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？")) {
    return std::nullopt;
  }
  // Every row stays in the list, however many there are.
  const std::string list = overlong_title_list(titles, file_count);
  if (!list.empty() && !dialogs.ask(list + "曲目の曲名が30文字を超過しています。このまま継続しますか？")) {
    return std::nullopt;
  }
  if (overlong(fields.artist) && !dialogs.ask("ｱｰﾃｨｽﾄ名が30文字を超過しています。このまま継続しますか？")) {
    return std::nullopt;
  }
  if (overlong(fields.album) && !dialogs.ask("ｱﾙﾊﾞﾑ名が30文字を超過しています。このまま継続しますか？")) {
    return std::nullopt;
  }
  if (overlong(fields.genre) && !dialogs.ask("ｼﾞｬﾝﾙ名が30文字を超過しています。このまま継続しますか？")) {
    return std::nullopt;
  }
  return file_count;
}

std::optional<SeriesFiles> check_series_files(const WriteFields& fields, int file_count, int first_number,
                                             Dialogs& dialogs) {
  SeriesFiles files;
  // file_count stands for "none usable", as real indexes end at file_count - 1.
  std::size_t first_usable = static_cast<std::size_t>(file_count);
  for (int i = 0; i < file_count; ++i) {
    auto [path, fault] = series::find_series_file(fields.base_path, serial_number(first_number, i));
    if (fault == platform::FileFault::none && first_usable == static_cast<std::size_t>(file_count))
      first_usable = files.paths.size();
    // A file with a fault is kept too: index i must stay the series position, since renaming pairs
    // paths[i] with title row i + 1.
    files.paths.push_back(std::move(path));
    files.faults.push_back(fault);
  }
  // A series gone as a whole (renamed, moved, unplugged): one box, not one a file and phase.
  if (file_count > 0 && first_usable == static_cast<std::size_t>(file_count)) {
    const std::string& path = files.paths.front();
    dialogs.error("[" + platform::path_for_message(path) + "]に書き込めません", platform::describe(files.faults.front(), path));
    return std::nullopt;
  }
  return files;
}

}  // namespace writer
