#include "series/series_scan.h"

#include <climits>
#include <vector>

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

  // Walking backwards, the byte met first of a character is its last one: a two-byte character
  // is examined at its second byte, so one that covers position 2 still counts as a stop.
  const std::vector<std::size_t> units = platform::path_units(stem, rule);
  for (std::size_t u = units.size(); u-- > 0;) {
    const std::size_t start = units[u];
    const std::size_t end = u + 1 < units.size() ? units[u + 1] : stem.size();
    if (end - 1 < 2) break;
    const bool one_byte = end - start == 1;
    if (one_byte && is_digit(stem[start])) continue;
    if (one_byte && platform::is_separator(stem[start], rule)) break;
    return {ScanError::none, std::string(stem.substr(0, end)), read_digits(stem.substr(end))};
  }
  return {ScanError::base_name, {}, 0};
}

}  // namespace series
