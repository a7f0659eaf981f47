/*
 * Converts between the program's byte strings and the UTF-16 of Win32. The UTF-8 conversions call
 * the system twice, first for the size and then to fill a string of exactly that size.
 */
#include "app/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/shown_text.h"

namespace tunaro_win32 {

std::wstring widen_utf8(std::string_view utf8) {
  // A length of zero is an error to the conversion call, so empty text is answered here.
  if (utf8.empty()) return {};
  const int in = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, out.data(), size);
  return out;
}

std::string narrow_utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int in = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring window_text(HWND window) {
  // One more than the length, for the NUL that GetWindowTextW writes; the count it returns leaves
  // that out, and the resize cuts it off.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring shown_text(std::string_view sjis) {
  const toolkit::ShownText shown(sjis);
  const std::u16string& text = shown.text();
  return {text.begin(), text.end()};
}

}  // namespace tunaro_win32
