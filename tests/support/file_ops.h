#pragma once
// The few things tests do to files that differ between the systems: making a file read-only,
// a second name, a FIFO. On Windows the read-only attribute stands for a mode without write
// bits, and there are no FIFOs.

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/utf16_win32.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/files.h"

namespace testing_support {

inline constexpr bool has_fifos =
#ifdef _WIN32
    false;
#else
    true;
#endif

// No write permission bit on Linux; the read-only attribute on Windows.
inline bool make_read_only(const std::string& path) {
#ifdef _WIN32
  return SetFileAttributesW(platform::wide_path(path).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
#else
  return ::chmod(path.c_str(), 0444) == 0;
#endif
}

inline bool make_fifo(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0644) == 0;
#endif
}

inline bool hard_link(const std::string& existing, const std::string& new_name) {
#ifdef _WIN32
  return CreateHardLinkW(platform::wide_path(new_name).c_str(), platform::wide_path(existing).c_str(), nullptr) != 0;
#else
  return ::link(existing.c_str(), new_name.c_str()) == 0;
#endif
}

inline bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(fs_path(path), ec);
}

inline bool make_folder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::create_directory(fs_path(path), ec);
}

}  // namespace testing_support
