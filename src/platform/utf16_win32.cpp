#include "platform/utf16_win32.h"

#include "sjis/utf16.h"
#include "sjis/utf16_win32.h"

namespace platform {

std::wstring wide_path(std::string_view utf8_path) {
  // A NUL inside would cut the path short at the call: such a path names no file.
  if (utf8_path.find('\0') != std::string_view::npos) return std::wstring();
  const auto path = sjis::utf8_to_utf16(utf8_path);
  return path ? sjis::wide(*path) : std::wstring();
}

}  // namespace platform
