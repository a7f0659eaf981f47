#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "sjis/utf16.h"
#include "sjis/utf16_win32.h"

namespace sjis {
namespace {

// Always 932, never CP_ACP: the program's text is Shift-JIS whatever code page the
// system runs with.
constexpr UINT kShiftJis = 932;

// Windows' 932 gives these bytes C1 and private-use code points (0x80 is U+0080, 0xA0
// and 0xFD-0xFF are U+F8F0-U+F8F3); they are no characters, and glibc's CP932 refuses
// them, so they are refused here too, in either direction.
constexpr bool is_unassigned_byte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// True when every character of the Shift-JIS text is whole and starts with an assigned byte.
bool well_formed(std::string_view text) {
  bool ok = true;
  for_each_char(text, [&](std::size_t pos, std::size_t len) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (is_unassigned_byte(lead) || (len == 1 && is_lead_byte(lead))) ok = false;
  });
  return ok;
}

// glibc's CP932 also encodes these look-alikes, one way only; Windows would take them
// only as "best fit", together with many guesses (é as e) that glibc refuses. Both
// builds must write the same bytes, so exactly these are mapped before converting.
wchar_t glibc_one_way(wchar_t c) {
  switch (c) {
    case 0x00A2: return 0xFFE0;  // ¢ → ￠
    case 0x00A3: return 0xFFE1;  // £ → ￡
    case 0x00A5: return 0x005C;  // ¥ → 0x5C, the yen sign of Japanese fonts
    case 0x00AC: return 0xFFE2;  // ¬ → ￢
    case 0x2014: return 0x2015;  // — → ―
    case 0x2016: return 0x2225;  // ‖ → ∥
    case 0x203E: return 0x007E;  // ‾ → 0x7E
    case 0x2212: return 0xFF0D;  // − → －
    case 0x301C: return 0xFF5E;  // 〜 → ～
    default: return c;
  }
}

// glibc's CP932 drops the invisible tag characters U+E0000-U+E007F (a surrogate pair
// DB40 DC00-DC7F); dropping them too keeps both builds' bytes the same.
void drop_tag_characters(std::wstring& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 0xDB40 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDC7F) {
      ++i;
      continue;
    }
    text[out++] = glibc_one_way(text[i]);
  }
  text.resize(out);
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view sjis_text) {
  if (!well_formed(sjis_text)) return std::nullopt;
  const auto wide = code_page_to_utf16(kShiftJis, sjis_text);
  if (!wide) return std::nullopt;
  return utf16_to_utf8(utf16(*wide));
}

std::optional<std::string> from_utf8(std::string_view utf8_text) {
  const auto text = utf8_to_utf16(utf8_text);
  if (!text) return std::nullopt;
  std::wstring wide = sjis::wide(*text);
  drop_tag_characters(wide);
  if (wide.empty()) return std::string();
  const int in_size = static_cast<int>(wide.size());
  BOOL used_default = FALSE;
  const int size =
      WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), in_size, nullptr, 0, nullptr, &used_default);
  if (size <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), in_size, out.data(), size, nullptr,
                          &used_default) != size ||
      used_default || !well_formed(out)) {
    return std::nullopt;
  }
  return out;
}

std::string to_utf8_lossy(std::string_view sjis_text) {
  if (auto whole = to_utf8(sjis_text)) return *std::move(whole);
  // Character by character, by the lead-byte rule, so that a bad byte costs only the
  // character it starts.
  std::string result;
  for_each_char(sjis_text, [&](std::size_t pos, std::size_t len) {
    const auto one = to_utf8(sjis_text.substr(pos, len));
    result += one ? *one : "\xEF\xBF\xBD";
  });
  return result;
}

bool representable(std::string_view utf8_text) { return from_utf8(utf8_text).has_value(); }

}  // namespace sjis
