#pragma once
// UTF-16 as Win32 holds it. Windows only; the conversions to and from UTF-8 are sjis/utf16.h,
// file paths go through platform::wide_path.

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// The same UTF-16 units as the W functions take them (wchar_t) and as sjis/utf16.h does.
inline std::wstring wide(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

// Text in a given code page (932 ...) to UTF-16; nullopt where a byte sequence has no
// character.
std::optional<std::wstring> code_page_to_utf16(unsigned code_page, std::string_view text);

}  // namespace sjis
