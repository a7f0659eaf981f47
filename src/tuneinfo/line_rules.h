#pragma once
// How lines and values of the tune-information file are recognised and read.

#include <string_view>

namespace tuneinfo {

inline constexpr std::string_view entry_begin = "<Entry>";
inline constexpr std::string_view entry_end = "</Entry>";
inline constexpr std::string_view param_begin = "<Param Name";

// Whether line begins with beginning, ASCII letters compared without regard to case.
bool begins_with(std::string_view line, std::string_view beginning);

// Whether the two texts are equal, ASCII letters compared without regard to case.
bool equals_ignore_case(std::string_view a, std::string_view b);

// A decimal integer read as C's atoi does: leading white space, an optional sign, the digits up
// to the first other character; 0 without digits. Values beyond 32 bits, which C leaves
// undefined, read as the int minimum or maximum.
int read_index(std::string_view value);

}  // namespace tuneinfo
