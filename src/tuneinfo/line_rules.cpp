/*
 * Small text rules for recognising lines and reading numbers. begins_with rests on
 * equals_ignore_case, which folds A to Z alone and leaves other bytes as they are.
 */
#include "tuneinfo/line_rules.h"

#include <climits>

namespace tuneinfo {

namespace {

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The C locale's white space, as atoi skips it.
constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool begins_with(std::string_view line, std::string_view beginning) {
  return line.size() >= beginning.size() && equals_ignore_case(line.substr(0, beginning.size()), beginning);
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

int read_index(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && is_space(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  long long magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - '0');
    // Stopping here keeps magnitude from overflowing on long digit strings: 99999999999 ends the
    // loop at 9999999999 and reads as INT_MAX. The limit is one above INT_MAX because -2147483648
    // is still a valid int.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) return magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace tuneinfo
