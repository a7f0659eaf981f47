#pragma once
// Replacing a file's contents durably: the new contents go into a new file beside the old one,
// which is renamed over it, so that at every moment the name holds the complete old file or the
// complete new one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What hears other programs' writes into the files being replaced. One serves any number of
// replacements, so that a batch of files takes one of the user's few watches (POSIX: 128
// inotify instances a user). Nothing on Windows, where the time stamps are fine enough.
class ChangeWatch;
std::shared_ptr<ChangeWatch> make_change_watch();

// The new-file tactic of platform/durable_batch.h, which alone calls it: prepare() writes the
// new file and starts its writeback; once flush_together() (platform/flush.h) has put it on
// the disk, install() puts it in the old one's place. A replacement that is not installed removes its file. Each
// replacement has a temporary file of its own, held locked while it lives: no other write
// takes it for a killed write's leftover.
class Replacement {
 public:
  // watch: shared with other replacements; without one, the replacement makes its own.
  explicit Replacement(const TargetFile& target, std::shared_ptr<ChangeWatch> watch = {});
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Writes the new file with the old one's permissions (where the file system has them) and
  // ownership; a fault, and nothing left behind, on a full disk, an I/O error, or ownership or
  // permissions that cannot be kept.
  FileFault prepare(const NewContent& content);
  // Puts the new file, made durable by flush_together(), in the old one's place, unless the old
  // one was replaced or changed since it was opened (changed). On any fault the old file is
  // unchanged and the new one removed.
  FileFault install();
  // Removes the new file; the old one stays as it is.
  void abandon() { discard(); }

  // The prepared new file, for flush_together; no_file() before prepare() or after a fault.
  NativeFile new_file() const { return out_.get(); }
  // Bytes of the new file that took new space on the disk (not shared with the old file's).
  std::int64_t new_bytes() const { return new_bytes_; }

 private:
  void discard();
  FileFault check_size();  // the new file has the size prepare() gave it
  // install() once the size is right: where the file system exchanges names, the exchange and
  // a look at what came back; elsewhere a plain rename right after the last look.
  FileFault rename_over();
  FileFault exchange_and_look();
  FileFault rename_after_last_look();
  bool heard_a_change(const std::string& name);  // a write under way waited for first

  const TargetFile& target_;
  std::string temp_path_;
  OwnedFile out_;
  std::int64_t size_ = 0;
  std::int64_t new_bytes_ = 0;
  // POSIX: whether the file system exchanges two names (taken once, long before the rename),
  // and a watch that hears every write into the old file from the moment it is set.
  bool exchanges_ = false;
  std::shared_ptr<ChangeWatch> watch_;
  int file_watch_ = -1, folder_watch_ = -1;
};

}  // namespace platform
