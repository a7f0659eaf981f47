#include "tags/meant_text.h"

#include <algorithm>
#include <cstdint>

#include "sjis/encoding.h"

namespace tags {
namespace {

bool is_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The next code point of valid UTF-8 at i, which moves past it.
char32_t next_code_point(std::string_view utf8, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  length = std::min(length, utf8.size() - i);
  char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  i += length;
  return c;
}

// Whether bytes are UTF-8 as a writer makes it: no overlong forms, no surrogates.
bool is_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    std::size_t at = i;
    const char32_t c = next_code_point(bytes, at);
    if (c < least || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

bool is_japanese(char32_t c) {
  return (c >= 0x3000 && c < 0x3100) ||   // CJK symbols, hiragana, katakana
         (c >= 0x4E00 && c < 0xA000) ||   // kanji
         (c >= 0xFF01 && c < 0xFFA0);     // full-width forms, half-width katakana
}

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string latin1_to_utf8(std::string_view bytes) {
  std::string out;
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    if (c < 0x80) {
      out += b;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

MeantText meant_text(std::string_view bytes, bool unicode_marked) {
  MeantText as_marked{latin1_to_utf8(bytes), Reading::as_marked};
  if (is_ascii(bytes)) return as_marked;
  if (!unicode_marked && is_utf8(bytes)) return {std::string(bytes), Reading::utf8};
  const bool controls = std::any_of(bytes.begin(), bytes.end(), [](char b) {
    const auto c = static_cast<unsigned char>(b);
    return c >= 0x80 && c < 0xA0;
  });
  if (unicode_marked && !controls) return as_marked;
  const std::optional<std::string> sjis = sjis::to_utf8(bytes);
  if (!sjis) return as_marked;
  std::size_t run = 0, longest = 0, japanese = 0;
  bool letters = false;
  for (std::size_t i = 0; i < sjis->size();) {
    const char32_t c = next_code_point(*sjis, i);
    if (c >= 0xE000 && c < 0xF900) return as_marked;  // user-defined: no Japanese text has it
    letters = letters || is_ascii_letter(c);
    run = is_japanese(c) ? run + 1 : 0;
    japanese += is_japanese(c) ? 1 : 0;
    longest = std::max(longest, run);
  }
  if (longest >= 2 || (japanese > 0 && !letters)) return {*sjis, Reading::shift_jis};
  return as_marked;
}

}  // namespace tags
