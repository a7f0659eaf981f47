#pragma once
// The file a tag is written into, opened only when that is safe.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "taglib/unique_fd.h"

namespace taglib {

struct TargetFile {
  std::string path;  // as given: may pass through symbolic links
  UniqueFd fd;       // open for reading and writing
  struct stat status;
  bool is_link = false;  // path itself was a symbolic link when it was opened
};

// Opens path for tag writing. nullopt, with nothing created or changed, when the path does
// not exist, is not a regular file, or may not be written (no write permission bit counts
// as read-only even for root). Never blocks on a FIFO. Without a link, path was checked
// to name the opened file.
std::optional<TargetFile> open_target(const char* path);

// The name of the file itself, a symbolic link resolved: where a new file is written beside
// and renamed to, so that a link stays a link. nullopt when it is not the opened file.
std::optional<std::string> real_path(const TargetFile& target);

}  // namespace taglib
