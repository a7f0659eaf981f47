#pragma once
// Paths for Win32 calls: UTF-8 inside the program, UTF-16 at every W function. Windows only.

#include <string>
#include <string_view>

namespace platform {

// A path for a W call: "" (which every call refuses as no file) when it is not UTF-8.
std::wstring wide_path(std::string_view utf8_path);

}  // namespace platform
