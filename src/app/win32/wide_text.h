#pragma once
// Text as Win32 controls take it (UTF-16), from and to the model's texts: Shift-JIS control
// texts (through toolkit/shown_text.h), UTF-8 paths and messages.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "sjis/utf16_win32.h"

namespace tunaro_win32 {

// UTF-8 texts and paths to and from UTF-16 (sjis/utf16.h, lossy): bytes that are not UTF-8 and
// unpaired surrogates (which no file name or message should hold) become U+FFFD.
std::wstring widen_utf8(std::string_view utf8);
std::string narrow_utf8(std::wstring_view wide);
// A window's text, however long.
std::wstring window_text(HWND window);

// A Shift-JIS control text as a control shows it (toolkit::ShownText).
std::wstring shown_text(std::string_view sjis);
// A control's text as the toolkit takes it: both are UTF-16.
using sjis::utf16;

}  // namespace tunaro_win32
