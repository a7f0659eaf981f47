#include "writer/tag_writing.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/path_rules.h"
#include "series/series_path.h"
#include "sjis/lead_byte.h"
#include "taglib/record_conventions.h"
#include "toolkit/convert.h"
#include "writer/serial_number.h"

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
  constexpr std::size_t capacity = sizeof(taglib::TagInfo::year) - 1;
  if (typed.size() <= capacity) return typed;
  std::string digits = std::to_string(value);
  return digits.size() <= capacity ? digits : std::string();
}

taglib::TagInfo make_tag_info(const WriteFields& fields, const std::string& year, const std::string& title,
                              int position) {
  taglib::TagInfo info{};
  fill(info.artist, fields.artist);
  fill(info.album, fields.album);
  fill(info.genre_name, fields.genre);
  info.genre_number = fields.genre_number;
  fill(info.year, year);
  fill(info.title, title);
  fill(info.comment, taglib::track_comment(position + 1));
  return info;
}

void write_tags(const WriteFields& fields, const toolkit::StringGrid& titles, int file_count,
                int first_number, const std::string& year, Dialogs& dialogs, taglib::TagLibrary& tags) {
  for (int i = 0; i < file_count; ++i) {
    const taglib::TagInfo info = make_tag_info(fields, year, titles.cell(1, i + 1), i);
    const std::string path = series::series_path(fields.base_path, serial_number(first_number, i));
    if (tags.write(path.c_str(), &info, 1, 1) == 0) {
      const std::string shown = platform::path_for_message(path);
      const std::string reason = tags.last_failure();
      // Where no window shows the detail, the error stream still has it.
      if (!reason.empty()) std::fprintf(stderr, "tunaro: %s: %s\n", shown.c_str(), reason.c_str());
      dialogs.error("[" + shown + "]の書き込みに失敗しました", reason);
    }
  }
}

}  // namespace writer
