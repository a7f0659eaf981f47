#pragma once
// UTF-8 ⇄ UTF-16, the one conversion between the program's texts and paths (UTF-8) and what
// the widgets and the W functions of Win32 hold (UTF-16), on every platform.

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// Exact: nullopt for bytes that are not UTF-8 (a cut sequence, an overlong form, a surrogate,
// a code point past U+10FFFF) and for an unpaired surrogate.
std::optional<std::u16string> utf8_to_utf16(std::string_view utf8);
std::optional<std::string> utf16_to_utf8(std::u16string_view utf16);

// Lossy: each byte that starts no UTF-8 character, and each unpaired surrogate, becomes U+FFFD.
std::u16string utf8_to_utf16_lossy(std::string_view utf8);
std::string utf16_to_utf8_lossy(std::u16string_view utf16);

// The one walk over UTF-8, for who needs its characters one by one: the code point of the
// character at i (i < utf8.size()), i moved past it; nullopt for a byte that starts no UTF-8
// character (the same as the conversions above refuse), i moved past that byte only.
std::optional<char32_t> next_utf8(std::string_view utf8, std::size_t& i);
// Appends the code point c as UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace sjis
