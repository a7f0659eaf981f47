#pragma once
// Writing a file anew beside the old one and renaming it over it, so that at every moment
// the name holds the complete old file or the complete new one.

#include <cstdint>
#include <string>
#include <string_view>

#include "taglib/target_file.h"
#include "taglib/unique_fd.h"

namespace taglib {

// The new file: head, then the old file's bytes [keep_begin, keep_end), then tail.
struct NewContent {
  std::string_view head;
  std::int64_t keep_begin = 0;
  std::int64_t keep_end = 0;
  std::string_view tail;
};

// Two steps, so that a caller with many files can prepare the next while the disk still
// writes the last: prepare() writes the new file and starts its writeback, commit() waits
// for it and renames. A replacement that is not committed removes its file.
class Replacement {
 public:
  // real_path: the target's path with symbolic links resolved.
  Replacement(const TargetFile& target, std::string real_path);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Writes the new file with the old one's permissions and ownership; false (and nothing
  // left behind) on a full disk, an I/O error, or ownership that cannot be kept.
  bool prepare(const NewContent& content);
  // Makes the new file durable and renames it over the old one; false, the old file
  // unchanged and the new one removed, on any error.
  bool commit();

 private:
  void discard();

  const TargetFile& target_;
  std::string path_;
  std::string temp_path_;
  UniqueFd out_;
  std::int64_t size_ = 0;
};

}  // namespace taglib
