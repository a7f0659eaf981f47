/*
 * Converts between the program's UTF-8 or Shift-JIS bytes and the UTF-16 that Win32 takes.
 */
#include "app/win32/wide_text.h"

#include <windows.h>

#include "sjis/utf16.h"
#include "sjis/utf16_win32.h"
#include "toolkit/shown_text.h"

namespace tunaro_win32 {

std::wstring widen_utf8(std::string_view utf8) { return sjis::wide(sjis::utf8_to_utf16_lossy(utf8)); }

std::string narrow_utf8(std::wstring_view wide) { return sjis::utf16_to_utf8_lossy(sjis::utf16(wide)); }

std::wstring window_text(HWND window) {
  // One unit more for the terminating NUL; the resize then cuts to the count copied, since the
  // length asked first may be too large.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring shown_text(std::string_view bytes) { return sjis::wide(toolkit::ShownText(bytes).text()); }

}  // namespace tunaro_win32
