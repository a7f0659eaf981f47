#pragma once
// What a folder holds, for a folder that is dropped or named where its files would be.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The entries directly in folder that are not folders themselves, each as folder, a separator
// (unless folder ends with one) and its name, sorted by name; nullopt when folder names no
// folder or cannot be listed. Paths are UTF-8 on every system, as the fields hold them.
std::optional<std::vector<std::string>> folder_entries(const std::string& folder);

}  // namespace platform
