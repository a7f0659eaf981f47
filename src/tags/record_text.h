#pragma once
// Reading the text fields of a TagInfo safely.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tags {

// The Shift-JIS text of a record field: up to its NUL, and never past the field even
// when a caller left it unterminated.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

}  // namespace tags
