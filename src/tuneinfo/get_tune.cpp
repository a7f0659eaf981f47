/*
 * Collects the title and index of one entry from lines pulled through a callback, passing over
 * lines it does not recognise. Each line goes through read_line first, so nothing after a NUL is
 * parsed.
 */
#include "tuneinfo/get_tune.h"

#include "sjis/hankaku.h"
#include "tuneinfo/line_rules.h"
#include "tuneinfo/sep_param.h"

namespace tuneinfo {

bool read_line(const NextLine& next_line, std::string& line) {
  if (!next_line(line)) return false;
  if (const auto nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
  return true;
}

// A repeated name replaces the earlier value, so the last "Name" and "OriginalIndex" lines count.
bool get_tune(const NextLine& next_line, Tune& tune) {
  tune = Tune{};
  std::string line;
  while (read_line(next_line, line)) {
    if (line.starts_with('\n')) continue;
    if (begins_with(line, entry_end)) return true;
    if (!begins_with(line, param_begin)) continue;
    auto param = sep_param(std::string_view(line).substr(param_begin.size()));
    if (!param) continue;
    if (equals_ignore_case(param->name, "Name")) {
      sjis::to_hankaku(param->value);
      tune.title = std::move(param->value);
    } else if (equals_ignore_case(param->name, "OriginalIndex")) {
      tune.index = read_index(param->value);
    }
  }
  return false;
}

}  // namespace tuneinfo
