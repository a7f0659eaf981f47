#pragma once
// Renaming that never replaces a file.

#include <string>

#include "platform/file_fault.h"

namespace platform {

// Renames from to to; on failure changes nothing and says why (name_exists when to exists).
FileFault rename_no_replace(const std::string& from, const std::string& to);

}  // namespace platform
