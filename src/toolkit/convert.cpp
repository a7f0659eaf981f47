#include "toolkit/convert.h"

#include <charconv>

#include "sjis/encoding.h"

namespace toolkit {

int str_to_int(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes '-' but not '+'; a '+' must still be followed by a digit.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) {
    throw ConvertError("'" + sjis::to_utf8_lossy(text) + "' は整数ではありません");
  }
  return value;
}

}  // namespace toolkit
