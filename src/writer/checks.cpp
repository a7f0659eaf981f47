#include "writer/checks.h"

#include "toolkit/convert.h"
#include "writer/rename_mode.h"

namespace writer {

namespace {

// The messages say 30 characters; the limit counts Shift-JIS bytes.
constexpr std::size_t kLongText = 30;

bool overlong(const std::string& text) { return text.size() > kLongText; }

}  // namespace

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
  const int file_count = toolkit::str_to_int(fields.mp3_num);
  if (file_count != toolkit::str_to_int(fields.asx_num)) {
    dialogs.error("曲情報から得た曲数とMP3のファイル数が違います");
    return std::nullopt;
  }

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

}  // namespace writer
