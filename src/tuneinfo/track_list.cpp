/*
 * Turns pasted or loaded text into numbered tune rows. The text is cut into lines, each line is
 * normalised and blank ones are dropped, and only then is it decided for the list as a whole
 * whether leading track numbers go.
 */
#include "tuneinfo/track_list.h"

#include <algorithm>

#include "sjis/hankaku.h"

namespace tuneinfo {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the title begins after a leading track number, or 0 when the text has none. The
// text is half-width already, so "１．" reads as "1.".
std::size_t after_number(std::string_view title) {
  const auto is_space = [&](std::size_t at) { return at < title.size() && (title[at] == ' ' || title[at] == '\t'); };
  const auto is_separator = [&](std::size_t at) {
    return at < title.size() && std::string_view(".):-\xA4").find(title[at]) != std::string_view::npos;
  };
  std::size_t i = 0;
  while (i < title.size() && is_digit(title[i])) ++i;
  if (i == 0 || i > 3) return 0;
  const std::size_t digits_end = i;
  while (is_space(i)) ++i;
  if (is_separator(i)) ++i;
  if (i == digits_end) return 0;  // "4th", "1999年": digits that are part of the title
  while (is_space(i)) ++i;
  // "1. Intro" gives 3, the offset of "I". A bare "12." gives 0 as nothing follows it, and that
  // one row keeps the numbers on the whole list.
  return i < title.size() ? i : 0;
}

}  // namespace

std::vector<std::string> track_titles(const std::vector<std::string>& lines) {
  std::vector<std::string> titles;
  for (const std::string& line : lines) {
    std::string title(line);
    sjis::to_hankaku(title);
    // Trimmed before numbers are looked for, because after_number expects the first digit at byte
    // 0.
    title = std::string(trim(title));
    if (!title.empty()) titles.push_back(std::move(title));
  }
  const bool numbered = !titles.empty() && std::all_of(titles.begin(), titles.end(),
                                                       [](const std::string& t) { return after_number(t) != 0; });
  if (numbered)
    for (std::string& title : titles) title.erase(0, after_number(title));
  return titles;
}

ImportedTitles read_track_list(std::string_view sjis_text) {
  ImportedTitles imported;
  std::vector<std::string> lines;
  if (auto fault = split_lines(sjis_text, lines)) {
    imported.fault = std::move(fault);
    return imported;
  }
  std::vector<std::string> titles = track_titles(lines);
  AsxContent& content = imported.content;
  // Rows count the titles kept, not the source lines: "A", a blank line and "B" give rows 1 and 2.
  for (std::size_t i = 0; i < titles.size(); ++i) content.rows.push_back({static_cast<int>(i) + 1, std::move(titles[i])});
  content.has_entries = !content.rows.empty();
  content.tune_count = static_cast<std::int64_t>(content.rows.size());
  return imported;
}

}  // namespace tuneinfo
