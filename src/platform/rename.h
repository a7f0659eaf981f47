#pragma once
// Renaming that never replaces a file.

#include <string>

namespace platform {

// Renames from to to; fails, changing nothing, when to exists (or on any other error).
bool rename_no_replace(const std::string& from, const std::string& to);

}  // namespace platform
