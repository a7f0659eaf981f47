#pragma once
// Shift-JIS (code page 932) to and from UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// Exact conversions: nullopt when a byte sequence or character has no counterpart.
std::optional<std::string> to_utf8(std::string_view sjis_text);
std::optional<std::string> from_utf8(std::string_view utf8_text);

// For display and messages: what cannot be decoded shows as U+FFFD.
std::string to_utf8_lossy(std::string_view sjis_text);

// Whether every character of the UTF-8 text has a Shift-JIS form.
bool representable(std::string_view utf8_text);

}  // namespace sjis
