#pragma once
// Splitting a parameter line of the tune-information file into name and value.

#include <optional>
#include <string>
#include <string_view>

namespace tuneinfo {

struct Param {
  std::string name;   // may be empty
  std::string value;  // at least one byte; may hold double quotes
};

// text is the line after its "<Param Name" beginning. The name is the text between the first two
// double quotes; the value runs from just after the third double quote to the last double quote
// of the text, which must stand at least two bytes after the third. nullopt when the text lacks
// those quotes. Bytes are taken as they are: nothing trimmed, nothing decoded.
std::optional<Param> sep_param(std::string_view text);

}  // namespace tuneinfo
