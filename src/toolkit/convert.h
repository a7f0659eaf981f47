#pragma once
// The toolkit's decimal conversion of a field's text.

#include <stdexcept>
#include <string>

namespace toolkit {

struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An optional sign and decimal digits within 32 bits, nothing else (no blanks).
// Throws ConvertError "'text' は整数ではありません" (UTF-8) otherwise.
int str_to_int(const std::string& text);

}  // namespace toolkit
