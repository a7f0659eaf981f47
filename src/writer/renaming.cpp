#include "writer/renaming.h"

#include <utility>
#include <vector>

#include "platform/flush.h"
#include "platform/rename.h"
#include "sjis/encoding.h"
#include "sjis/pathname.h"
#include "series/series_path.h"

namespace writer {

std::optional<std::string_view> folder_part(std::string_view base_path, platform::PathRule rule) {
  const std::size_t pos = platform::last_separator(base_path, rule);
  if (pos == std::string_view::npos) return std::nullopt;
  return base_path.substr(0, pos);
}

std::string assemble_name(RenameMode mode, const std::string& artist, const std::string& album,
                          const std::string& title, int n) {
  if (mode == RenameMode::artist) return "(" + artist + ")" + title + ".mp3";
  if (mode == RenameMode::album) return "(" + album + ")" + title + ".mp3";
  return "(" + album + "-" + series::two_digits(n) + ")" + title + ".mp3";
}

std::optional<PhaseResult> rename_series(const WriteFields& fields, const toolkit::StringGrid& titles,
                                         const std::vector<std::string>& paths, Dialogs& dialogs) {
  const int file_count = static_cast<int>(paths.size());
  constexpr auto rule = platform::native_rule;
  const auto folder = folder_part(fields.base_path, rule);
  if (!folder) {
    dialogs.error("ﾌｧｲﾙ名変更に失敗しました");
    return std::nullopt;
  }
  const std::string prefix = std::string(*folder) + platform::separator(rule);

  PhaseResult result;
  std::vector<std::pair<std::size_t, std::string>> renamed;  // result index, new path
  // Every rename is into the one folder: once it refused a new name, it refuses every later one.
  platform::FileFault folder_refused = platform::FileFault::none;
  for (int i = 0; i < file_count; ++i) {
    const std::string& old_path = paths[static_cast<std::size_t>(i)];
    if (!dialogs.next_file(toolkit::Progress::Phase::renames, i + 1, file_count, old_path)) {
      result.stopped = true;
      break;
    }
    if (folder_refused != platform::FileFault::none) {
      result.files.push_back({old_path, folder_refused});
      continue;
    }
    const std::string name = sjis::to_pathname(
        assemble_name(static_cast<RenameMode>(fields.rename_mode), fields.artist, fields.album, titles.cell(1, i + 1), i + 1));
    // Built in Shift-JIS; a name with no form in the file system's encoding is refused, never garbled.
    const auto fs_name = platform::file_name_from_sjis(name);
    // Nothing is cut to fit: a name the file system refuses as too long fails like any other.
    const std::string new_path = prefix + fs_name.value_or(std::string());
    const platform::FileFault fault = fs_name ? platform::rename_no_replace(old_path, new_path) : platform::FileFault::bad_name;
    result.files.push_back({old_path, fault});
    if (fault == platform::FileFault::none) {
      renamed.emplace_back(result.files.size() - 1, new_path);
      continue;
    }
    const std::string shown = fs_name ? platform::path_for_message(new_path)
                                      : platform::path_for_message(prefix) + sjis::to_utf8_lossy(name);
    std::string reason = platform::describe(fault, new_path);
    if (is_folder_fault(fault)) {
      folder_refused = fault;
      if (i + 1 < file_count) reason += "\n以降のﾌｧｲﾙ名は変更していません";
    }
    dialogs.error("ﾌｧｲﾙ名の変更に失敗しました\n" + platform::path_for_message(old_path) + "→\n" + shown, reason);
  }
  // The new names are on the disk before the command says it is done, as the tags are: one
  // flush of the folder. Where it fails, no rename can be counted on.
  const platform::FileFault flushed =
      renamed.empty() ? platform::FileFault::none : platform::flush_folders({renamed.front().second}).front();
  if (flushed != platform::FileFault::none) {
    for (const auto& [index, new_path] : renamed) {
      FileResult& file = result.files[index];
      file.fault = flushed;
      dialogs.error("ﾌｧｲﾙ名の変更に失敗しました\n" + platform::path_for_message(file.path) + "→\n" +
                        platform::path_for_message(new_path),
                    platform::describe(flushed, new_path));
    }
  }
  return result;
}

}  // namespace writer
