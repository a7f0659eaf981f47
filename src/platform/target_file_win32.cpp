#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/file_identity_win32.h"
#include "platform/lock_wait.h"
#include "platform/path_rules.h"
#include "platform/target_file.h"
#include "platform/temp_name.h"
#include "platform/utf16_win32.h"
#include "sjis/utf16.h"
#include "sjis/utf16_win32.h"

namespace platform {
namespace {

FileFault fault_of_open(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return FileFault::missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::in_use;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileFault::read_only;
    default: return FileFault::io_error;
  }
}

// Writes of one file are kept apart by an exclusive lock on one byte far past any real end
// of file: Windows' byte locks are mandatory, and a lock on the audio would stop a player
// from reading it.
constexpr DWORD lock_offset_high = 0x7FFFFFFF;
constexpr DWORD lock_offset_low = 0xFFFFFFF0;

enum class Lock { taken, unsupported, busy };

// Waits, within the limit of platform/lock_wait.h, until no other write of ours holds the file.
Lock lock_exclusive(HANDLE file, const char* path) {
  bool unsupported = false;
  const bool taken = wait_for_lock(path, [&] {
    OVERLAPPED where{};
    where.Offset = lock_offset_low;
    where.OffsetHigh = lock_offset_high;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return true;
    unsupported = GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING;
    return unsupported;
  });
  if (unsupported) return Lock::unsupported;
  return taken ? Lock::taken : Lock::busy;
}

// A live write holds its temporary file open without delete sharing from the moment it makes
// it; one that can be opened for deleting has no live owner (a killed write's).
void remove_stale_temps(const std::string& own_path, Leftovers* leftovers) {
  const std::string folder = folder_prefix(own_path);
  const std::vector<std::string> names = temp_names_of(own_path, folder, leftovers);
  for (const std::string& name : names) {
    const std::wstring path = wide_path(folder + name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      continue;
    const OwnedFile temp(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!temp) continue;
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    SetFileInformationByHandle(temp.get(), FileDispositionInfo, &remove, sizeof remove);
  }
}

FileStamp stamp_of(const BY_HANDLE_FILE_INFORMATION& info) {
  const auto modified = (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                        info.ftLastWriteTime.dwLowDateTime;
  return {info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
          static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow),
          modified * 100,  // 100-ns units
          info.nNumberOfLinks};
}

constexpr DWORD not_a_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

}  // namespace

// One try: opens and locks what path names now. changed when, by the time the lock was ours,
// the path named another file (the write we waited for put a new one there).
FileFault open_target_once(const char* utf8_path, TargetFile& target, Leftovers* leftovers) {
  const std::wstring path = wide_path(utf8_path);
  if (path.empty()) return FileFault::missing;
  // The attribute is the test, before anything is opened: under Wine (and on shares with
  // loose rights) a read-only file can still be opened for writing.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fault_of_open(GetLastError());
  if (attributes & not_a_file) return FileFault::not_regular;
  if (attributes & FILE_ATTRIBUTE_READONLY) return FileFault::read_only;
  // Every sharing allowed to others: a second write of ours must get as far as the lock, and a
  // new file must be able to replace this one while we hold it. A program that holds the file
  // without letting others write it (a player) makes this open fail with a sharing violation.
  target.file = OwnedFile(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target.file) return fault_of_open(GetLastError());
  if (GetFileType(target.file.get()) != FILE_TYPE_DISK) return FileFault::not_regular;
  const Lock lock = lock_exclusive(target.file.get(), utf8_path);
  if (lock == Lock::busy) return FileFault::busy;
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!GetFileInformationByHandle(target.file.get(), &opened)) return FileFault::io_error;
  if (opened.dwFileAttributes & not_a_file) return FileFault::not_regular;
  if (opened.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return FileFault::read_only;

  // Symbolic links are rare on Windows and need rights to make: new files go beside the name given.
  target.own_path = target.path;
  const auto named = info_of_path(path);
  if (!named || !same_file(*named, opened)) return FileFault::changed;
  target.stamp = stamp_of(opened);
  if (lock == Lock::taken) remove_stale_temps(target.own_path, leftovers);
  return FileFault::none;
}

std::vector<std::string> temp_names_in(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(wide_path(folder + "*" + std::string(temp_suffix)).c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (auto name = sjis::utf16_to_utf8(sjis::utf16(found.cFileName))) names.push_back(std::move(*name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool still_named(const TargetFile& target) {
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!GetFileInformationByHandle(target.file.get(), &opened)) return false;
  const auto named = info_of_path(wide_path(target.own_path));
  return named && same_file(*named, opened);
}

// ReplaceFileW gives the new file the old one's security and attributes as they are at the swap:
// a change made to them meanwhile is kept without being looked for.
FileFault check_owner_and_mode(const TargetFile&) { return FileFault::none; }

FileFault check_unchanged(const TargetFile& target, const std::string& name) {
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!GetFileInformationByHandle(target.file.get(), &opened)) return FileFault::io_error;
  const auto named = info_of_path(wide_path(name));
  if (!named || !same_file(*named, opened)) return FileFault::changed;
  const FileStamp now = stamp_of(opened);
  if (now.size != target.stamp.size || now.modified_ns != target.stamp.modified_ns) return FileFault::changed;
  return FileFault::none;
}

}  // namespace platform
