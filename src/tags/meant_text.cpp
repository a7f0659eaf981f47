/*
 * Settles how a text's bytes were meant by elimination: ASCII, then UTF-8, then a trial decoding
 * as Shift-JIS judged by its characters. Whatever stays in doubt falls back to the Latin-1 reading
 * prepared first.
 */
#include "tags/meant_text.h"

#include <algorithm>

#include "sjis/encoding.h"
#include "sjis/utf16.h"

namespace tags {
namespace {

bool is_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_japanese(char32_t c) {
  return (c >= 0x3000 && c < 0x3100) ||   // CJK symbols, hiragana, katakana
         (c >= 0x4E00 && c < 0xA000) ||   // kanji
         (c >= 0xFF01 && c < 0xFFA0);     // full-width forms, half-width katakana
}

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string latin1_to_utf8(std::string_view bytes) {
  std::string out;
  // The cast keeps a byte above 0x7F from turning negative where char is signed.
  for (const char b : bytes) sjis::append_utf8(out, static_cast<unsigned char>(b));
  return out;
}

}  // namespace

MeantText meant_text(std::string_view bytes, bool unicode_marked) {
  MeantText as_marked{latin1_to_utf8(bytes), Reading::as_marked};
  if (is_ascii(bytes)) return as_marked;
  // Must precede the Shift-JIS trial, which such bytes can pass too: E3 81 82 E3 81 84 also splits
  // into three valid pairs.
  if (!unicode_marked && sjis::utf8_to_utf16(bytes)) return {std::string(bytes), Reading::utf8};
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
    const char32_t c = sjis::next_utf8(*sjis, i).value_or(0xFFFD);
    if (c >= 0xE000 && c < 0xF900) return as_marked;  // user-defined: no Japanese text has it
    letters = letters || is_ascii_letter(c);
    run = is_japanese(c) ? run + 1 : 0;
    japanese += is_japanese(c) ? 1 : 0;
    longest = std::max(longest, run);
  }
  // "Mädchen" decodes with E4 64 as one kanji among letters: longest is 1 and letters is true, so
  // it stays as marked.
  if (longest >= 2 || (japanese > 0 && !letters)) return {*sjis, Reading::shift_jis};
  return as_marked;
}

}  // namespace tags
