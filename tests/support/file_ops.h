#pragma once
// The few things tests do to files that differ between the systems: making a file read-only,
// a second name, a FIFO, holding a file as a live write holds its own. On Windows the
// read-only attribute stands for a mode without write bits, and there are no FIFOs.

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/utf16_win32.h"
#else
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/owned_file.h"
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

// Holds path as a write under way holds its temporary file, which tells the next write that
// the file has a live owner: an exclusive lock on Linux; on Windows an open handle that does
// not share deletion. Empty when path cannot be held.
inline platform::OwnedFile hold_as_a_live_write(const std::string& path) {
#ifdef _WIN32
  return platform::OwnedFile(CreateFileW(platform::wide_path(path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
#else
  platform::OwnedFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file && ::flock(file.get(), LOCK_EX) != 0) file.reset();
  return file;
#endif
}

// Open file descriptors, to see that what was opened is closed again. Under Wine the directory
// lists Wine's own descriptors too, which come and go with its threads: not counted there.
inline int open_descriptors() {
  int count = 0;
#ifndef _WIN32
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
#endif
  return count;
}

}  // namespace testing_support
