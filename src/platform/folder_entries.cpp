#include "platform/folder_entries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/path_rules.h"

namespace platform {

namespace fs = std::filesystem;

std::optional<std::vector<std::string>> folder_entries(const std::string& folder) {
  // Through char8_t: a std::string would be read in the system code page on Windows. On Linux
  // the bytes pass unchanged, whatever encoding the names are in.
  const fs::path where(std::u8string(folder.begin(), folder.end()));
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(where, ec)) return std::nullopt;
  std::string prefix = folder;
  if (!is_separator(prefix.back(), native_rule)) prefix += separator(native_rule);
  std::vector<std::string> names;
  for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind)) continue;
    try {
      const std::u8string name = it->path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    } catch (const std::exception&) {
      // A Windows name with an unpaired surrogate has no UTF-8 form; no field could hold it.
    }
  }
  if (ec) return std::nullopt;
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name.insert(0, prefix);
  return names;
}

}  // namespace platform
