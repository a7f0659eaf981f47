#include "series/series_scan.h"

#include <climits>

namespace series {

namespace {

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_mp3_extension(std::string_view path) {
  const std::size_t size = path.size();
  return size >= 4 && path[size - 4] == '.' && lower(path[size - 3]) == 'm' && lower(path[size - 2]) == 'p' &&
         path[size - 1] == '3';
}

// More digits than an int holds read as the int maximum: the count is 0 for it in any case.
int read_digits(std::string_view digits) {
  long long value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

}  // namespace

Scan scan_path(std::string_view path, platform::PathRule rule) {
  if (!has_mp3_extension(path)) return {ScanError::extension, {}, 0};
  const std::string_view stem = path.substr(0, path.size() - 4);

  // Paths are UTF-8, so a digit or a separator found byte by byte is a character of its own.
  for (std::size_t pos = stem.size(); pos-- > 2;) {
    if (is_digit(stem[pos])) continue;
    if (platform::is_separator(stem[pos], rule)) break;
    return {ScanError::none, std::string(stem.substr(0, pos + 1)), read_digits(stem.substr(pos + 1))};
  }
  return {ScanError::base_name, {}, 0};
}

}  // namespace series
