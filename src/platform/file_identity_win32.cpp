#include "platform/file_identity_win32.h"

#include "platform/owned_file.h"

namespace platform {

std::optional<BY_HANDLE_FILE_INFORMATION> info_of_path(const std::wstring& path) {
  // Backup semantics let the same call look at a folder; no access asked, every sharing allowed.
  const OwnedFile file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  return info;
}

}  // namespace platform
