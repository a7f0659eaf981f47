#pragma once
// Text as Win32 controls take it (UTF-16), from and to the model's texts: Shift-JIS control
// texts (through toolkit/shown_text.h), UTF-8 paths and messages.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tunaro_win32 {

std::wstring widen_utf8(std::string_view utf8);
// Unpaired surrogates (which no file name or message should hold) become U+FFFD.
std::string narrow_utf8(std::wstring_view wide);
// A window's text, however long.
std::wstring window_text(HWND window);

// A Shift-JIS control text as a control shows it (toolkit::ShownText).
std::wstring shown_text(std::string_view sjis);
// A control's text as the toolkit takes it: both are UTF-16.
inline std::u16string utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace tunaro_win32
