#pragma once
// Replacing a file's contents durably: the new contents go into a new file beside the old one,
// which is renamed over it, so that at every moment the name holds the complete old file or the
// complete new one.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_fault.h"
#include "platform/owned_file.h"
#include "platform/target_file.h"

namespace platform {

// The new file: head, then the old file's bytes [keep_begin, keep_end), then tail.
struct NewContent {
  std::string_view head;
  std::int64_t keep_begin = 0;
  std::int64_t keep_end = 0;
  std::string_view tail;
};

// Two steps, so that a caller with many files can prepare the next while the disk still
// writes the last: prepare() writes the new file and starts its writeback, commit() waits for
// it and renames. A replacement that is not committed removes its file. Each replacement has
// a temporary file of its own, held locked while it lives: no other write takes it for a
// killed write's leftover.
class Replacement {
 public:
  explicit Replacement(const TargetFile& target);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Writes the new file with the old one's permissions (where the file system has them) and
  // ownership; a fault, and nothing left behind, on a full disk, an I/O error, or ownership or
  // permissions that cannot be kept.
  FileFault prepare(const NewContent& content);
  // Makes the new file durable and renames it over the old one, unless the old one was
  // replaced or changed since it was opened (changed). On any fault the old file is unchanged
  // and the new one removed.
  FileFault commit();

 private:
  void discard();

  const TargetFile& target_;
  std::string temp_path_;
  OwnedFile out_;
  std::int64_t size_ = 0;
  // POSIX: whether the file system swaps two names safely (taken once, long before the rename),
  // and a watch that hears every write into the old file from the moment it is set.
  bool swap_ = false;
  OwnedFile watch_;
};

}  // namespace platform
