#include "tuneinfo/source_text.h"

#include <algorithm>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "sjis/utf16.h"

namespace tuneinfo {
namespace {

constexpr std::string_view bom_utf8 = "\xEF\xBB\xBF";
constexpr std::string_view bom_utf16le = "\xFF\xFE";
constexpr std::string_view bom_utf16be = "\xFE\xFF";
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the UTF-8 character at i, or 0 when the bytes there are not one.
std::size_t utf8_length(std::string_view text, std::size_t i, char32_t* code = nullptr) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1Fu : len == 3 ? lead & 0x0Fu : lead & 0x07u;
  for (std::size_t k = 1; k < len; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  if (code) *code = c;
  return len;
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8_length(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// JIS characters that Unicode has twice: Macs, the web and Linux's EUC-JP tables give the first
// of each pair, code page 932 maps only the second.
constexpr std::pair<std::string_view, std::string_view> jis_variants[] = {
    {"\xE3\x80\x9C", "\xEF\xBD\x9E"},  // U+301C WAVE DASH -> U+FF5E
    {"\xE2\x88\x92", "\xEF\xBC\x8D"},  // U+2212 MINUS SIGN -> U+FF0D
    {"\xE2\x80\x96", "\xE2\x88\xA5"},  // U+2016 DOUBLE VERTICAL LINE -> U+2225
    {"\xE2\x80\x94", "\xE2\x80\x95"},  // U+2014 EM DASH -> U+2015
    {"\xC2\xA2", "\xEF\xBF\xA0"},      // U+00A2 CENT SIGN -> U+FFE0
    {"\xC2\xA3", "\xEF\xBF\xA1"},      // U+00A3 POUND SIGN -> U+FFE1
    {"\xC2\xAC", "\xEF\xBF\xA2"},      // U+00AC NOT SIGN -> U+FFE2
};

std::string_view cp932_variant(std::string_view character) {
  for (const auto& [other, ours] : jis_variants)
    if (character == other) return ours;
  return character;
}

void note_lost(Unrepresentable* lost, std::string_view character) {
  if (!lost) return;
  if (std::find(lost->begin(), lost->end(), character) == lost->end()) lost->emplace_back(character);
}

std::string from_utf16(std::string_view bytes, bool big_endian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a));
  }
  std::string utf8 = sjis::utf16_to_utf8_lossy(units);
  // A byte left over cannot be a character: shown as one that was lost.
  if (bytes.size() % 2) utf8 += replacement;
  return utf8;
}

}  // namespace

SourceEncoding detect_encoding(std::string_view bytes) {
  if (bytes.starts_with(bom_utf8)) return SourceEncoding::utf8;
  if (bytes.starts_with(bom_utf16le)) return SourceEncoding::utf16le;
  if (bytes.starts_with(bom_utf16be)) return SourceEncoding::utf16be;
  return valid_utf8(bytes) ? SourceEncoding::utf8 : SourceEncoding::shift_jis;
}

std::string to_field_text(std::string_view utf8, Unrepresentable* lost) {
  std::string normal;
  normal.reserve(utf8.size());
  bool valid = true;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = utf8_length(utf8, i);
    if (len == 0) {
      valid = false;
      break;
    }
    normal += cp932_variant(utf8.substr(i, len));
    i += len;
  }
  if (valid) {
    if (auto whole = sjis::from_utf8(normal)) return std::move(*whole);
  }
  // Character by character only where the text holds one that cannot be converted.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = utf8_length(utf8, i);
    if (len == 0) {
      out += unrepresentable_byte;
      note_lost(lost, replacement);
      ++i;
      continue;
    }
    const std::string_view character = utf8.substr(i, len);
    if (auto converted = sjis::from_utf8(cp932_variant(character))) {
      out += *converted;
    } else {
      out += unrepresentable_byte;
      note_lost(lost, character);
    }
    i += len;
  }
  return out;
}

namespace {

bool user_defined(std::string_view utf8) {
  // U+E000-U+F8FF: EE 80 80 to EF A3 BF.
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    const auto a = static_cast<unsigned char>(utf8[i]), b = static_cast<unsigned char>(utf8[i + 1]);
    if (a == 0xEE || (a == 0xEF && b <= 0xA3)) return true;
  }
  return false;
}

std::string hex_bytes(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

}  // namespace

std::vector<std::string> not_shift_jis_in(std::string_view sjis_line) {
  std::vector<std::string> found;
  // Most texts decode whole; only one that does not is looked at character by character.
  if (const auto whole = sjis::to_utf8(sjis_line); whole && !user_defined(*whole)) return found;
  sjis::for_each_char(sjis_line, [&](std::size_t at, std::size_t length) {
    const std::string_view character = sjis_line.substr(at, length);
    if (static_cast<unsigned char>(character[0]) < 0x80) return;
    const auto decoded = sjis::to_utf8(character);
    if (!decoded || user_defined(*decoded)) found.push_back(hex_bytes(character));
  });
  return found;
}

std::vector<std::string> not_shift_jis(std::string_view sjis_text) {
  std::vector<std::string> places;
  int number = 0;
  std::size_t pos = 0;
  while (pos < sjis_text.size() && places.size() < max_places) {
    std::size_t end = sjis_text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = sjis_text.size();
    const std::string_view line = sjis_text.substr(pos, end - pos);
    ++number;
    pos = end + (sjis_text.substr(end, 2) == "\r\n" ? 2 : 1);
    for (const std::string& bytes : not_shift_jis_in(line))
      if (places.size() < max_places) places.push_back(std::to_string(number) + "行目: " + bytes);
  }
  return places;
}

SourceText decode_source(std::string_view bytes) {
  SourceText text;
  text.encoding = detect_encoding(bytes);
  switch (text.encoding) {
    case SourceEncoding::shift_jis:
      text.sjis = std::string(bytes);
      text.not_shift_jis = not_shift_jis(text.sjis);
      break;
    case SourceEncoding::utf8:
      if (bytes.starts_with(bom_utf8)) bytes.remove_prefix(bom_utf8.size());
      text.sjis = to_field_text(bytes, &text.lost);
      break;
    case SourceEncoding::utf16le:
    case SourceEncoding::utf16be:
      text.sjis = to_field_text(from_utf16(bytes.substr(2), text.encoding == SourceEncoding::utf16be), &text.lost);
      break;
  }
  return text;
}

std::optional<SourceFault> split_lines(std::string_view sjis_text, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t pos = 0;
  while (pos < sjis_text.size()) {
    // Line ends and control bytes are never the second byte of a Shift-JIS character, so they
    // are looked for byte by byte: a stray lead byte cannot hide them.
    std::size_t end = sjis_text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = sjis_text.size();
    const std::string_view line = sjis_text.substr(pos, end - pos);
    const int number = static_cast<int>(lines.size()) + 1;
    if (line.size() > max_line_bytes)
      return SourceFault{number, "行が長すぎます (" + std::to_string(line.size()) + "ﾊﾞｲﾄ)"};
    if (std::any_of(line.begin(), line.end(), [](char c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7F; }))
      return SourceFault{number, "ﾃｷｽﾄではないﾃﾞｰﾀがあります"};
    lines.emplace_back(line);
    if (end + 1 < sjis_text.size() && sjis_text[end] == '\r' && sjis_text[end + 1] == '\n') ++end;
    pos = end + 1;
  }
  return std::nullopt;
}

std::string_view trim(std::string_view sjis_text) {
  const auto is_space = [](std::string_view c) { return c == " " || c == "\t" || c == "\x81\x40"; };
  std::size_t begin = 0, end = 0;
  bool seen = false;
  sjis::for_each_char(sjis_text, [&](std::size_t at, std::size_t len) {
    if (is_space(sjis_text.substr(at, len))) return;
    if (!seen) begin = at;
    seen = true;
    end = at + len;
  });
  return seen ? sjis_text.substr(begin, end - begin) : std::string_view();
}

}  // namespace tuneinfo
