#pragma once
// Win32 error codes where the file services meet errno numbers: the injected faults of tests
// are errno numbers on both systems. Windows only.

#include <windows.h>

#include <cerrno>

namespace testing_support {

// The Win32 error a failed call would set for what errno_value names.
inline DWORD win32_error_of(int errno_value) {
  switch (errno_value) {
    case ENOSPC: return ERROR_DISK_FULL;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_IO_DEVICE;
  }
}

}  // namespace testing_support
