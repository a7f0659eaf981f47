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

PhaseResult write_tags(const WriteFields& fields, const toolkit::StringGrid& titles, const SeriesFiles& files,
                       const std::string& year, Dialogs& dialogs, tags::TagLibrary& tags) {
  const int file_count = static_cast<int>(files.paths.size());
  platform::LockWait wait = platform::current_lock_wait();
  const std::string longest = std::to_string((wait.limit.count() + 999) / 1000);
  wait.on_wait = [&dialogs, longest](std::string_view path) {
    dialogs.set_status("[" + platform::path_for_message(path) + "]に他のﾌﾟﾛｸﾞﾗﾑが書き込み中です。終わるまで待ちます(最長" +
                       longest + "秒)");
  };
  const platform::ScopedLockWait waiting(wait);

  PhaseResult result;
  // A file's box comes in its place, before the next file is begun, for every fault known then;
  // only what the group's one flush and swaps find waits for the group, whose files reach the
  // disk together, and is shown in series order when it settles.
  bool folder_refused = false;  // the folder's fault has had its box: later files that meet it get none
  const auto show_failure = [&](const std::string& path, platform::FileFault fault) {
    std::string reason = platform::describe(fault, path);
    if (is_folder_fault(fault)) {
      if (folder_refused) return;
      folder_refused = true;
      reason += "\n以降のﾌｧｲﾙのうち、新しいﾌｧｲﾙを作る必要のあるものには書き込みません";
    }
    dialogs.error("[" + platform::path_for_message(path) + "]の書き込みに失敗しました", reason);
  };
  const std::unique_ptr<tags::WriteGroup> group = tags.begin_group();
  std::vector<std::size_t> in_group;  // the results of the files added since the last finish()
  const auto settle = [&] {
    const std::vector<platform::FileFault> written = group->finish();
    for (std::size_t k = 0; k < in_group.size(); ++k) {
      FileResult& file = result.files[in_group[k]];
      // Shown already when it was added.
      if (!file.done()) continue;
      file.fault = k < written.size() ? written[k] : platform::FileFault::io_error;
      if (!file.done()) show_failure(file.path, file.fault);
    }
    in_group.clear();
  };
  for (int i = 0; i < file_count; ++i) {
    const std::string& path = files.paths[static_cast<std::size_t>(i)];
    if (!dialogs.next_file(toolkit::Progress::Phase::tags, i + 1, file_count, path)) {
      // The files begun are finished; none after them is touched.
      result.stopped = true;
      break;
    }
    platform::FileFault fault = files.faults[static_cast<std::size_t>(i)];
    if (fault == platform::FileFault::none) {
      const tags::TagInfo info = make_tag_info(fields, year, titles.cell(1, i + 1), i);
      tags::FullTexts full{.title = {}, .artist = fields.full_artist, .album = fields.full_album, .genre_name = fields.full_genre};
      if (const auto title = fields.full_titles.find(i + 1); title != fields.full_titles.end()) full.title = title->second;
      fault = group->add(path.c_str(), &info, 1, 1, full);
      dialogs.set_status({});
      in_group.push_back(result.files.size());
    }
    result.files.push_back({path, fault});
    if (fault != platform::FileFault::none) show_failure(path, fault);
    if (group->full()) settle();
  }
  if (!in_group.empty()) settle();
  return result;
}

}  // namespace writer
