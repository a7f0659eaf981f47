#pragma once
// The one rule for walking Shift-JIS text: which bytes start a two-byte character.

#include <cstddef>
#include <string_view>

namespace sjis {

// 0x80-0x9F and 0xE0-0xFF start a two-byte character; the byte after one belongs
// to it whatever its value. 0x80 and 0xFD-0xFF count too, as code page 932 walks them.
constexpr bool is_lead_byte(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }
constexpr bool is_lead_byte(char c) { return is_lead_byte(static_cast<unsigned char>(c)); }

// Length in bytes of the character at pos: 2 for a lead byte with a byte after it,
// otherwise 1 (a lead byte that stands last takes the terminator and ends the text).
constexpr std::size_t char_length(std::string_view text, std::size_t pos) {
  return is_lead_byte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

// Calls f(pos, len) for every character of text, in order.
template <typename F>
constexpr void for_each_char(std::string_view text, F&& f) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = char_length(text, pos);
    f(pos, len);
    pos += len;
  }
}

// The longest prefix of text of at most max_bytes that ends on a character boundary.
constexpr std::size_t fit_length(std::string_view text, std::size_t max_bytes) {
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = char_length(text, pos);
    if (pos + len > max_bytes) break;
    pos += len;
    end = pos;
  }
  return end;
}

}  // namespace sjis
