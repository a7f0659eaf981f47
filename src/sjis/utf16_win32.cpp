/*
 * Converts between code pages and UTF-16 in two passes: the first call only measures, the second
 * fills a string of exactly that size. A second result that differs from the first counts as
 * failure.
 */
#include "sjis/utf16_win32.h"

#include <windows.h>

namespace sjis {

std::optional<std::wstring> code_page_to_utf16(unsigned code_page, std::string_view text) {
  // The API returns 0 for empty input, the same as for an error, so empty text is answered here.
  if (text.empty()) return std::wstring();
  const int in_size = static_cast<int>(text.size());
  // The explicit length means no terminator is needed or counted, and a NUL inside the text is
  // converted like any other character.
  const int size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), in_size, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), in_size, out.data(), size) != size) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::wstring> utf8_to_utf16(std::string_view utf8_text) { return code_page_to_utf16(CP_UTF8, utf8_text); }

std::optional<std::string> utf16_to_utf8(std::wstring_view utf16_text) {
  if (utf16_text.empty()) return std::string();
  const int in_size = static_cast<int>(utf16_text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_text.data(), in_size, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_text.data(), in_size, out.data(), size, nullptr,
                          nullptr) != size) {
    return std::nullopt;
  }
  return out;
}

}  // namespace sjis
