#pragma once
// Whether a file of a series may be read and written, and if not, why.

#include <string>

#include "platform/file_fault.h"

namespace platform {

// none when path names a regular file that this user may read and write; otherwise why not
// (missing, not_regular, read_only, no_permission). A file without any write permission counts
// as read-only even for root, as the read-only attribute would.
FileFault access_fault(const std::string& path);

// folder_read_only when the folder of path is known to refuse new names (a rename, a new file);
// none otherwise. Windows cannot tell without trying: always none there.
FileFault folder_fault(const std::string& path);

inline bool can_read_write(const std::string& path) { return access_fault(path) == FileFault::none; }

}  // namespace platform
