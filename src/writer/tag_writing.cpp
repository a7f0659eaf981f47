#include "writer/tag_writing.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/lock_wait.h"
#include "platform/path_rules.h"
#include "sjis/lead_byte.h"
#include "tags/record_conventions.h"
#include "toolkit/convert.h"

namespace writer {

namespace {

// Leaves room for the terminator; a two-byte character that would not fit whole is left out.
template <std::size_t N>
void fill(char (&field)[N], std::string_view text) {
  const std::size_t len = sjis::fit_length(text, N - 1);
  std::memcpy(field, text.data(), len);
  field[len] = '\0';
}

}  // namespace

std::string year_for_tag(const std::string& typed) {
  if (typed.empty()) return {};
  const int value = toolkit::str_to_int(typed);
  if (value < 1) return {};
  constexpr std::size_t capacity = sizeof(tags::TagInfo::year) - 1;
  if (typed.size() <= capacity) return typed;
  std::string digits = std::to_string(value);
  return digits.size() <= capacity ? digits : std::string();
}

tags::TagInfo make_tag_info(const WriteFields& fields, const std::string& year, const std::string& title,
                              int position) {
  tags::TagInfo info{};
  fill(info.artist, fields.artist);
  fill(info.album, fields.album);
  fill(info.genre_name, fields.genre);
  info.genre_number = fields.genre_number;
  fill(info.year, year);
  fill(info.title, title);
  fill(info.comment, tags::track_comment(position + 1));
  return info;
}

PhaseResult write_tags(const WriteFields& fields, const toolkit::StringGrid& titles,
                       const std::vector<std::string>& paths, const std::string& year, Dialogs& dialogs,
                       tags::TagLibrary& tags) {
  const int file_count = static_cast<int>(paths.size());
  platform::LockWait wait = platform::current_lock_wait();
  const std::string longest = std::to_string((wait.limit.count() + 999) / 1000);
  wait.on_wait = [&dialogs, longest](std::string_view path) {
    dialogs.set_status("[" + platform::path_for_message(path) + "]に他のﾌﾟﾛｸﾞﾗﾑが書き込み中です。終わるまで待ちます(最長" +
                       longest + "秒)");
  };
  const platform::ScopedLockWait waiting(wait);

  PhaseResult result;
  // Files are written one after another and reach the disk together, a group at a time; their
  // results, and any box, come in series order once their group is done.
  const std::unique_ptr<tags::WriteGroup> group = tags.begin_group();
  std::vector<std::string> group_paths;  // the paths of the group so far
  // Shows the group's results; false when a fault of the folder ends the phase.
  const auto settle = [&](bool more_follow) {
    const std::vector<tags::WriteResult> written = group->finish();
    for (std::size_t k = 0; k < group_paths.size() && k < written.size(); ++k) {
      const std::string& path = group_paths[k];
      result.files.push_back({path, written[k].written() ? platform::FileFault::none : written[k].fault});
      if (written[k].written()) continue;
      std::string reason = platform::describe(written[k].fault, path);
      const bool last = ends_phase(written[k].fault) && (more_follow || k + 1 < group_paths.size());
      if (last) reason += "\n以降のﾌｧｲﾙには書き込んでいません";
      dialogs.error("[" + platform::path_for_message(path) + "]の書き込みに失敗しました", reason);
      if (last) {
        result.ended_early = true;
        return false;
      }
    }
    group_paths.clear();
    return true;
  };
  for (int i = 0; i < file_count; ++i) {
    const tags::TagInfo info = make_tag_info(fields, year, titles.cell(1, i + 1), i);
    const std::string& path = paths[static_cast<std::size_t>(i)];
    if (!dialogs.next_file(toolkit::Progress::Phase::tags, i + 1, file_count, path)) {
      // The files begun are finished; none after them is touched.
      result.stopped = true;
      if (!group_paths.empty()) settle(false);
      break;
    }
    const platform::FileFault early = group->add(path.c_str(), &info, 1, 1);
    dialogs.set_status({});
    group_paths.push_back(path);
    const bool more_follow = i + 1 < file_count;
    if ((group->full() || ends_phase(early) || !more_follow) && !settle(more_follow)) break;
  }
  return result;
}

}  // namespace writer
