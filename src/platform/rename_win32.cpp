#include <windows.h>

#include <string>

#include "platform/file_identity_win32.h"
#include "platform/rename.h"
#include "platform/system_calls.h"
#include "platform/temp_name.h"
#include "platform/utf16_win32.h"

namespace platform {
namespace {

// Without MOVEFILE_REPLACE_EXISTING: an existing name is refused (ERROR_ALREADY_EXISTS).
bool move_no_replace(const std::wstring& from, const std::wstring& to) {
  return system_calls().move_file(from.c_str(), to.c_str(), 0) != 0;
}

// NTFS names ignore case, so a new name that differs from the old one only in case names the
// file itself. Such a rename is meant as one (an album's name corrected), and Windows' own
// answer to it differs between systems; so it goes through a free name of its own in the same
// folder, each step refusing to replace. If the second step fails the first is undone: at
// every moment the file has one of the two names.
bool rename_case_only(const std::wstring& from, const std::wstring& to, const std::string& from_utf8) {
  std::string pattern = temp_pattern_for(from_utf8);
  const std::size_t unique_at = pattern.size() - temp_suffix_size - 6;
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 8) ^ (attempt * 2654435761u);
    for (std::size_t i = 0; i < 6; ++i) pattern[unique_at + i] = "0123456789abcdefghijklmnopqrstuvwxyz"[(seed >> (5 * i)) % 36];
    const std::wstring between = wide_path(pattern);
    if (!move_no_replace(from, between)) {
      if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    if (move_no_replace(between, to)) return true;
    const DWORD error = GetLastError();
    system_calls().move_file(between.c_str(), from.c_str(), 0);
    SetLastError(error);
    return false;
  }
  return false;
}

FileFault fault_of_rename(DWORD error) {
  switch (error) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return FileFault::name_exists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileFault::missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::in_use;
    case ERROR_ACCESS_DENIED: return FileFault::folder_read_only;
    case ERROR_WRITE_PROTECT: return FileFault::read_only;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return FileFault::bad_name;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileFault::disk_full;
    default: return FileFault::io_error;
  }
}

}  // namespace

FileFault rename_no_replace(const std::string& from, const std::string& to) {
  const std::wstring wide_from = wide_path(from);
  const std::wstring wide_to = wide_path(to);
  if (wide_from.empty()) return FileFault::missing;
  if (wide_to.empty()) return FileFault::bad_name;
  // The same name: nothing would change, and an existing name is refused.
  if (wide_from == wide_to) return FileFault::name_exists;
  const auto from_info = info_of_path(wide_from);
  const auto to_info = info_of_path(wide_to);
  const bool done = from_info && to_info && same_file(*from_info, *to_info) && from_info->nNumberOfLinks == 1
                        ? rename_case_only(wide_from, wide_to, from)
                        : move_no_replace(wide_from, wide_to);
  if (done) return FileFault::none;
  const FileFault fault = fault_of_rename(GetLastError());
  // "Not found" of a file that is there: the new name is what could not be made (Wine answers a
  // name too long that way).
  return fault == FileFault::missing && from_info ? FileFault::bad_name : fault;
}

}  // namespace platform
