#include <windows.h>

#include <memory>
#include <random>
#include <utility>
#include <string>

#include "platform/file_io.h"
#include "platform/replacement_writer.h"
#include "platform/system_calls.h"
#include "platform/temp_name.h"
#include "platform/utf16_win32.h"

namespace platform {
namespace {

// Names on NTFS ignore case: the unique part uses one case only.
constexpr char name_chars[] = "0123456789abcdefghijklmnopqrstuvwxyz";

FileFault fault_of_create(DWORD error) {
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return FileFault::disk_full;
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return FileFault::in_use;
  if (error == ERROR_WRITE_PROTECT) return FileFault::read_only;
  // The new file beside the old one is what the folder refused.
  return FileFault::folder_read_only;
}

}  // namespace

// Windows' time stamps (100 ns) show every write; nothing to hear.
class ChangeWatch {};

std::shared_ptr<ChangeWatch> make_change_watch() { return nullptr; }

Replacement::Replacement(const TargetFile& target, std::shared_ptr<ChangeWatch> watch)
    : target_(target), watch_(std::move(watch)) {}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (!out_) return;
  out_.reset();
  DeleteFileW(wide_path(temp_path_).c_str());
}

FileFault Replacement::prepare(const NewContent& content) {
  discard();
  // CREATE_NEW under a name made unique: never another write's file. Opened without delete
  // sharing, so that a write cleaning up after killed ones cannot take it while it lives.
  std::random_device random;
  const std::string pattern = temp_pattern_for(target_.own_path);
  const std::size_t unique_at = pattern.size() - temp_suffix_size - 6;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100 && !out_ && error == ERROR_FILE_EXISTS; ++attempt) {
    temp_path_ = pattern;
    for (std::size_t i = 0; i < 6; ++i) temp_path_[unique_at + i] = name_chars[random() % (sizeof name_chars - 1)];
    out_ = OwnedFile(CreateFileW(wide_path(temp_path_).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out_) error = GetLastError();
  }
  if (!out_) return fault_of_create(error);

  const std::int64_t kept = content.keep_end - content.keep_begin;
  size_ = static_cast<std::int64_t>(content.head.size()) + kept + static_cast<std::int64_t>(content.tail.size());
  const std::int64_t tail_offset = static_cast<std::int64_t>(content.head.size()) + kept;
  if (!write_all(out_.get(), content.head, 0) ||
      !copy_range(target_.file.get(), content.keep_begin, content.keep_end, out_.get(),
                  static_cast<std::int64_t>(content.head.size())) ||
      !write_all(out_.get(), content.tail, tail_offset)) {
    const FileFault fault = last_io_fault();
    discard();
    return fault;
  }
  new_bytes_ = size_;
  // ReplaceFileW gives the new file the old one's security descriptor, attributes and creation
  // time on Windows; Wine's keeps neither attributes nor creation time, so those two are also
  // set here (no change time: 0 leaves a time as it is).
  FILE_BASIC_INFO old{};
  if (GetFileInformationByHandleEx(target_.file.get(), FileBasicInfo, &old, sizeof old)) {
    FILE_BASIC_INFO basic{};
    basic.CreationTime = old.CreationTime;
    basic.FileAttributes = old.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(out_.get(), FileBasicInfo, &basic, sizeof basic);
  }
  return FileFault::none;
}

FileFault Replacement::check_size() {
  LARGE_INTEGER written{};
  if (!GetFileSizeEx(out_.get(), &written)) return last_io_fault();
  return written.QuadPart == size_ ? FileFault::none : FileFault::io_error;
}

FileFault Replacement::rename_over() {
  system_calls().before_replace();
  // The old file is looked at last, after the slow flush: a file another program put at the
  // name (or wrote into) while we wrote ours is never replaced by our copy of the old one.
  if (const FileFault fault = check_unchanged(target_); fault != FileFault::none) {
    discard();
    return fault;
  }
  // ReplaceFileW, not MoveFileExW(MOVEFILE_REPLACE_EXISTING): it gives the new file the old
  // one's attributes, creation time, security descriptor and other streams, as the in-place
  // write keeps them. Windows has no swap to look at what was replaced: a replacement that
  // another program makes between the check above and this call, a few calls apart, is lost.
  // ReplaceFileW opens the new file for deleting, which our own handle refuses: closed first.
  // It stays ours: only a write holding the target's lock removes temporary files.
  const std::wstring temp = wide_path(temp_path_);
  const std::wstring own = wide_path(target_.own_path);
  // A player that holds the file without delete sharing makes ReplaceFileW fail half-way,
  // and Wine's then leaves a backup of its own beside the file: ask first whether it may go.
  {
    const OwnedFile probe(CreateFileW(own.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe) {
      const DWORD refused = GetLastError();
      discard();
      return refused == ERROR_SHARING_VIOLATION || refused == ERROR_LOCK_VIOLATION ? FileFault::in_use
                                                                                     : FileFault::io_error;
    }
  }
  out_.reset();
  if (system_calls().replace_file(own.c_str(), temp.c_str()))
    return FileFault::none;
  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    // The old file is gone and the new one, complete and flushed, still has its temporary name:
    // it takes the old name, and is never removed should that fail too.
    if (system_calls().move_file(temp.c_str(), own.c_str(), MOVEFILE_WRITE_THROUGH)) return FileFault::none;
    return FileFault::io_error;
  }
  DeleteFileW(temp.c_str());
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE)
    return FileFault::in_use;
  if (error == ERROR_ACCESS_DENIED) return FileFault::read_only;
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return FileFault::disk_full;
  return FileFault::io_error;
}

}  // namespace platform
