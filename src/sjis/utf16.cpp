/*
 * Converts between UTF-8 and UTF-16, either exactly or with replacement characters. decode and
 * encode walk the input once, and the public functions set their lossy flag; next_utf8 and
 * append_utf8 handle one code point each. A refused unit gives nullopt in exact mode, and U+FFFD
 * in lossy mode, where the walk goes on.
 */
#include "sjis/utf16.h"

namespace sjis {
namespace {

constexpr char16_t replacement = u'\uFFFD';

bool is_high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Each direction is one walk: lossy, what is not text becomes U+FFFD; exact, it ends the walk.
std::optional<std::u16string> decode(std::string_view utf8, bool lossy) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // next_utf8 moves i forward even when it refuses, so the loop ends.
    const std::optional<char32_t> next = next_utf8(utf8, i);
    if (!next && !lossy) return std::nullopt;
    const char32_t c = next.value_or(replacement);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, giving D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::optional<std::string> encode(std::u16string_view utf16, bool lossy) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t c = utf16[i];
    // A high surrogate standing last, or before anything but a low one, falls through to the
    // unpaired case.
    if (is_high(c) && i + 1 < utf16.size() && is_low(utf16[i + 1])) {
      append_utf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
      ++i;
    } else if (is_high(c) || is_low(c)) {
      if (!lossy) return std::nullopt;
      append_utf8(out, replacement);
    } else {
      append_utf8(out, c);
    }
  }
  return out;
}

}  // namespace

// The caller keeps i below utf8.size(), since the lead byte is read unchecked.
std::optional<char32_t> next_utf8(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1Fu : len == 3 ? lead & 0x0Fu : lead & 0x07u;
  bool valid = len != 0 && i + len <= utf8.size();
  for (std::size_t k = 1; valid && k < len; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i + k]);
    valid = (next & 0xC0) == 0x80;
    c = (c << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  // least is indexed by length: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
  if (!valid || c < least[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    // Stepping one byte keeps what follows: E3 41 gives a refusal, then "A".
    ++i;
    return std::nullopt;
  }
  i += len;
  return c;
}

// c is not checked here; callers pass a code point that is no surrogate.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<std::u16string> utf8_to_utf16(std::string_view utf8) { return decode(utf8, false); }

std::optional<std::string> utf16_to_utf8(std::u16string_view utf16) { return encode(utf16, false); }

// Lossy decoding has no nullopt path, so the result can be dereferenced.
std::u16string utf8_to_utf16_lossy(std::string_view utf8) { return *decode(utf8, true); }

std::string utf16_to_utf8_lossy(std::u16string_view utf16) { return *encode(utf16, true); }

}  // namespace sjis
