// The series scan of a path over any bytes, under both path rules.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/path_rules.h"
#include "series/series_scan.h"

namespace {

using platform::PathRule;
using series::Scan;
using series::ScanError;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool same(const Scan& a, const Scan& b) {
  return a.error == b.error && a.base == b.base && a.first_number == b.first_number;
}

// Where each character of the stem starts and ends: paths are UTF-8 under both rules, scanned
// byte by byte.
struct Char {
  std::size_t pos, len;
};
std::vector<Char> chars_of(std::string_view stem, PathRule) {
  std::vector<Char> chars;
  for (std::size_t i = 0; i < stem.size(); ++i) chars.push_back({i, 1});
  return chars;
}

// The digits as a number, or the int maximum when there are too many for one.
int number_of(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  if (digits.size() > 10) return INT_MAX;
  const long long value = std::stoll(std::string(digits));
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

Scan reference(std::string_view path, PathRule rule) {
  const std::size_t n = path.size();
  const bool mp3 = n >= 4 && path[n - 4] == '.' && (path[n - 3] | 0x20) == 'm' && (path[n - 2] | 0x20) == 'p' &&
                   path[n - 1] == '3';
  if (!mp3) return {ScanError::extension, {}, 0};
  const std::string_view stem = path.substr(0, n - 4);
  const std::vector<Char> chars = chars_of(stem, rule);
  for (auto c = chars.rbegin(); c != chars.rend(); ++c) {
    const std::size_t end = c->pos + c->len;
    // A character that reaches position 2 is examined; one that lies wholly before it is not.
    if (end <= 2) break;
    if (c->len == 1 && is_digit(stem[c->pos])) continue;
    if (c->len == 1 && platform::is_separator(stem[c->pos], rule)) break;
    return {ScanError::none, std::string(stem.substr(0, end)), number_of(stem.substr(end))};
  }
  return {ScanError::base_name, {}, 0};
}

// Whether a character of the rule starts at position 2, so that what stands before it is two
// whole characters.
bool char_starts_at_2(std::string_view path, PathRule rule) {
  for (const Char& c : chars_of(path, rule))
    if (c.pos == 2) return true;
  return false;
}

void check(std::string_view path, PathRule rule) {
  const Scan scan = series::scan_path(path, rule);
  FUZZ_CHECK(same(scan, reference(path, rule)));

  if (scan.error != ScanError::none) {
    FUZZ_CHECK(scan.base.empty() && scan.first_number == 0);
  } else {
    // The base is the path up to the stop character, which stands past the first two bytes;
    // after it come only digits, then the four bytes of the extension.
    FUZZ_CHECK(path.size() >= 4 && scan.base.size() >= 3 && scan.base.size() <= path.size() - 4);
    FUZZ_CHECK(path.starts_with(scan.base));
    const std::string_view digits = path.substr(scan.base.size(), path.size() - 4 - scan.base.size());
    for (const char c : digits) FUZZ_CHECK(is_digit(c));
    FUZZ_CHECK(scan.first_number == number_of(digits));
    // The stop character: any two-byte character, or one byte that is neither digit nor separator.
    const char stop = scan.base.back();
    if (chars_of(scan.base, rule).back().len == 1) FUZZ_CHECK(!is_digit(stop) && !platform::is_separator(stop, rule));
  }

  // The first two bytes (a drive letter and its colon) never decide.
  if (path.size() < 6) return;
  const std::vector<std::string_view> stand_ins = char_starts_at_2(path, rule)
                                                      ? std::vector<std::string_view>{"C:", "//", "\\\\", "99", "\x81\x40"}
                                                      : std::vector<std::string_view>{"9\x81", "\\\xE0"};
  for (const std::string_view stand_in : stand_ins) {
    std::string other(path);
    other.replace(0, 2, stand_in);
    Scan other_scan = series::scan_path(other, rule);
    if (other_scan.error == ScanError::none) other_scan.base.replace(0, 2, path.substr(0, 2));
    FUZZ_CHECK(same(other_scan, scan));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  check(path, PathRule::posix);
  check(path, PathRule::windows);

  // Without a backslash, which only Windows takes for a separator, the two rules read the same path.
  if (path.find('\\') == std::string_view::npos) FUZZ_CHECK(same(series::scan_path(path, PathRule::posix), series::scan_path(path, PathRule::windows)));
  return 0;
}
