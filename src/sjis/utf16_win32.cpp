/*
 * Converts code page bytes with two MultiByteToWideChar calls, one to measure and validate, one to
 * fill.
 */
#include "sjis/utf16_win32.h"

#include <windows.h>

namespace sjis {

std::optional<std::wstring> code_page_to_utf16(unsigned code_page, std::string_view text) {
  // The API fails on a zero length, which would turn empty text into nullopt.
  if (text.empty()) return std::wstring();
  const int in_size = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), in_size, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), in_size, out.data(), size) != size) {
    return std::nullopt;
  }
  return out;
}

}  // namespace sjis
