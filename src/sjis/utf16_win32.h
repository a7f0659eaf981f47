#pragma once
// UTF-8 ⇄ UTF-16 for Win32 calls: the program's paths and texts are UTF-8, every W function
// takes UTF-16. Windows only; file paths go through platform::wide_path.

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// Exact conversions: nullopt for a byte sequence that is not UTF-8 or a lone surrogate.
std::optional<std::wstring> utf8_to_utf16(std::string_view utf8_text);
std::optional<std::string> utf16_to_utf8(std::wstring_view utf16_text);

// Text in a given code page (932, CP_UTF8 ...) to UTF-16; nullopt where a byte sequence has no
// character.
std::optional<std::wstring> code_page_to_utf16(unsigned code_page, std::string_view text);

}  // namespace sjis
