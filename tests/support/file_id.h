#pragma once
// What tells one file from another (the inode; on Windows the volume's serial number and the
// file index), for tests that check whether a write kept the file or put a new one there.

#include <cstdint>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "platform/file_identity_win32.h"
#include "platform/utf16_win32.h"
#else
#include <sys/stat.h>
#endif

namespace testing_support {

using FileId = std::pair<std::uint64_t, std::uint64_t>;

// {0, 0} when nothing is there.
inline FileId file_id_of(const std::string& path) {
#ifdef _WIN32
  const auto info = platform::info_of_path(platform::wide_path(path));
  if (!info) return {0, 0};
  return {info->dwVolumeSerialNumber, (std::uint64_t{info->nFileIndexHigh} << 32) | info->nFileIndexLow};
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {0, 0};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
#endif
}

}  // namespace testing_support
