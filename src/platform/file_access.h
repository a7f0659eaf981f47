#pragma once
// Whether a file of a series may be read and written.

#include <string>

namespace platform {

// True when path names a regular file that this user may read and write. A file without
// any write permission counts as read-only even for root, as the read-only attribute would.
bool can_read_write(const std::string& path);

}  // namespace platform
