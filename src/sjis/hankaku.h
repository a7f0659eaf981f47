#pragma once
// Full-width digits, Latin letters, katakana and punctuation to their one-byte forms.

#include <string>

namespace sjis {

// Converts the NUL-terminated text in place, in one pass; the result is never longer.
// Bytes after the new terminator are left as they were.
void to_hankaku(char* text) noexcept;

// The same on a string: converts up to the first NUL and shortens the string to the result.
void to_hankaku(std::string& text) noexcept;

}  // namespace sjis
