#pragma once
// What tells one file from another on Windows: the volume's serial number and the file index.
// Windows only.

#include <windows.h>

#include <optional>
#include <string>

namespace platform {

// The information of what path names now, read without opening it for reading or writing
// (so that no share mode of another program refuses it); nullopt when nothing is there.
std::optional<BY_HANDLE_FILE_INFORMATION> info_of_path(const std::wstring& path);

inline bool same_file(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace platform
