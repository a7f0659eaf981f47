#include "tuneinfo/cue_sheet.h"

#include <algorithm>
#include <vector>

#include "sjis/hankaku.h"
#include "tuneinfo/line_rules.h"

namespace tuneinfo {
namespace {

// A CD holds at most 99 tracks, as a series holds at most 99 files.
constexpr int last_track = 99;

// The first word of text and what follows it, trimmed. A word is ASCII in a sheet, and no
// second byte of a Shift-JIS character is a space or a tab, so a byte search finds its end.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
  const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
  return {text.substr(0, end), trim(text.substr(end))};
}

// A double quote is never the second byte of a Shift-JIS character either.
std::string value_of(std::string_view rest) {
  if (!rest.starts_with('"')) return std::string(rest);
  const std::size_t last = rest.rfind('"');
  return std::string(last == 0 ? rest.substr(1) : rest.substr(1, last - 1));
}

std::string half_width(std::string_view rest) {
  std::string value = value_of(rest);
  sjis::to_hankaku(value);
  return value;
}

bool is_year(std::string_view text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ImportedTitles refused(int line, std::string what) {
  ImportedTitles titles;
  titles.fault = SourceFault{line, std::move(what)};
  return titles;
}

}  // namespace

ImportedTitles read_cue(std::string_view sjis_text) {
  std::vector<std::string> lines;
  if (auto fault = split_lines(sjis_text, lines)) return refused(fault->line, std::move(fault->what));

  ImportedTitles titles;
  AsxContent& content = titles.content;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const auto [keyword, rest] = first_word(trim(lines[i]));
    const bool in_track = !content.rows.empty();
    if (equals_ignore_case(keyword, "TRACK")) {
      const std::string_view number = first_word(rest).first;
      const bool digits = !number.empty() && number.size() <= 9 &&
                          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits) return refused(line, "TRACKの後にﾄﾗｯｸ番号がありません");
      const int n = read_index(number);
      const int expected = static_cast<int>(content.rows.size()) + 1;
      if (n > last_track)
        return refused(line, "ﾄﾗｯｸ番号 " + std::string(number) + " は99を超えています");
      if (n != expected)
        return refused(line, "ﾄﾗｯｸ番号 " + std::string(number) + " が順番どおりではありません (" +
                                 std::to_string(expected) + " のはずです)");
      content.rows.push_back({n, {}});
    } else if (equals_ignore_case(keyword, "TITLE")) {
      (in_track ? content.rows.back().title : content.album.emplace()) = half_width(rest);
    } else if (equals_ignore_case(keyword, "PERFORMER")) {
      if (!in_track) content.artist = half_width(rest);
    } else if (equals_ignore_case(keyword, "REM") && !in_track) {
      const auto [name, value] = first_word(rest);
      if (equals_ignore_case(name, "GENRE")) content.genre = half_width(value);
      if (equals_ignore_case(name, "DATE") && is_year(value_of(value))) content.year = value_of(value);
    }
  }
  if (content.rows.empty()) return refused(0, "TRACK行がありません");
  content.has_entries = true;
  content.tune_count = static_cast<std::int64_t>(content.rows.size());
  return titles;
}

}  // namespace tuneinfo
