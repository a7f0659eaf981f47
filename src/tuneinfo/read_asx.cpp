/*
 * Reads a whole tune-information file in one pass: header fields first, then the entries, each
 * handed to get_tune. All steps pull from the same next_line, so each continues where the one
 * before stopped. The file version adds opening the file and telling a read error from its end.
 */
#include "tuneinfo/read_asx.h"

#include <climits>

#include "platform/text_file.h"
#include "sjis/hankaku.h"
#include "tuneinfo/line_rules.h"
#include "tuneinfo/sep_param.h"

namespace tuneinfo {

namespace {

// Reads the header up to the first "<Entry>" line, which it leaves in line; false without one.
bool read_header(const NextLine& next_line, AsxContent& content, std::string& line) {
  while (read_line(next_line, line)) {
    if (line.starts_with('\n')) continue;
    if (begins_with(line, entry_begin)) return true;
    if (!begins_with(line, param_begin)) continue;
    auto param = sep_param(std::string_view(line).substr(param_begin.size()));
    if (!param) continue;
    // A field with an empty value is still set, unlike one whose line is absent.
    std::optional<std::string>* field = equals_ignore_case(param->name, "Artist") ? &content.artist
                                        : equals_ignore_case(param->name, "Name")  ? &content.album
                                        : equals_ignore_case(param->name, "Style") ? &content.genre
                                                                                   : nullptr;
    if (!field) continue;
    sjis::to_hankaku(param->value);
    *field = std::move(param->value);
  }
  return false;
}

}  // namespace

AsxContent read_asx(const NextLine& next_line) {
  AsxContent content;
  std::string line;
  content.has_entries = read_header(next_line, content, line);
  if (!content.has_entries) return content;

  int last_index = -1;
  do {
    // The first round handles the line read_header left behind; continue goes to the loop
    // condition, which reads the next line.
    if (line.starts_with('\n') || !begins_with(line, entry_begin)) continue;
    Tune tune;
    const bool complete = get_tune(next_line, tune);
    // Taken before the completeness check, so an entry cut off by the end still sets the tune
    // count though it adds no row.
    last_index = tune.index;
    if (!complete) break;
    // The heading row stays, and a row number must fit the grid's int.
    if (tune.index >= 0 && tune.index < INT_MAX) content.rows.push_back({tune.index + 1, std::move(tune.title)});
  } while (read_line(next_line, line));

  // The last entry decides, not the highest index: 4 gives 5 tunes, and an entry without an index
  // gives 0. The 64-bit sum keeps INT_MAX + 1 from overflowing.
  content.tune_count = last_index < 0 ? 0 : std::int64_t{last_index} + 1;
  return content;
}

std::optional<AsxContent> read_asx_file(const std::string& path, platform::FileFault* why) {
  auto file = platform::TextFile::open(path, why);
  if (!file) return std::nullopt;
  AsxContent content = read_asx([&](std::string& line) { return file->read_line(line); });
  // read_line returns false for the end and for an error alike, so partial content is dropped
  // here.
  if (file->read_failed()) {
    if (why) *why = platform::FileFault::io_error;
    return std::nullopt;
  }
  return content;
}

}  // namespace tuneinfo
