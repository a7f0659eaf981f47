// How a new file takes the old one's place (POSIX): the two strategies of Replacement::install.

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/change_watch_posix.h"
#include "platform/replacement_writer.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

// Waits for a write that another program has under way: an empty write takes the file's lock
// as every write does (and is heard by no watch, as it writes nothing), so it returns only once
// the other one is done and being told to the watch.
void wait_for_writes(const TargetFile& target) {
  while (pwrite(target.file.get(), "", 0, 0) < 0 && errno == EINTR) {
  }
}

// Waits while a rename in the folder is under way, which our look at the name would not see
// until it is done: removing a folder takes the folder's lock as a rename does, and on our
// temporary file (looked up just before, so the kernel need not ask the driver again) it gives
// up at once as the name is no folder. Making a folder would do the same, but FUSE asks the
// driver about the name while it holds the lock (8 ms on exFAT), and renames that queue behind
// it would land after our look. false when our temporary file is gone.
bool wait_for_renames(const std::string& temp_path) {
  struct stat ours {};
  if (::lstat(temp_path.c_str(), &ours) != 0 || !S_ISREG(ours.st_mode)) return false;
  return ::rmdir(temp_path.c_str()) != 0 && errno == ENOTDIR;
}

}  // namespace

FileFault Replacement::rename_over() {
  // The old file is looked at last, after the slow flush: a file another program put at the
  // name (or wrote into) while we wrote ours is never replaced by our copy of the old one.
  system_calls().before_replace();
  return exchanges_ ? exchange_and_look() : rename_after_last_look();
}

bool Replacement::heard_a_change(const std::string& name) {
  wait_for_writes(target_);
  return watch_->heard(file_watch_, folder_watch_, name);
}

// POSIX has no rename that replaces only a given file, but Linux can exchange two names: what
// comes back under our temporary name is then looked at, and only the file we opened,
// unchanged, is removed. Anything else is exchanged back: nothing is lost whenever the other
// program acts, even between the look before and the exchange.
FileFault Replacement::exchange_and_look() {
  FileFault fault = heard_a_change(target_.own_path) ? FileFault::changed : check_unchanged(target_);
  if (fault != FileFault::none) {
    discard();
    return fault;
  }
  if (system_calls().renameat2(temp_path_.c_str(), target_.own_path.c_str(), RENAME_EXCHANGE) != 0) {
    // Refused after all (a file system that lacks it where the traits could not tell): the
    // plain rename, after its own last look.
    return rename_after_last_look();
  }
  if (!heard_a_change(temp_path_) && check_unchanged(target_, temp_path_) == FileFault::none) {
    ::unlink(temp_path_.c_str());  // the old file; should this fail, the next write removes it
    out_.reset();
    return FileFault::none;
  }
  if (system_calls().renameat2(temp_path_.c_str(), target_.own_path.c_str(), RENAME_EXCHANGE) == 0) {
    discard();
  } else {
    out_.reset();  // the other program's file stands under our temporary name: never removed
  }
  return FileFault::changed;
}

// File systems without an exchange we can trust (FAT, exFAT and NTFS through FUSE): a plain
// rename right after the last look. The looks that ask the driver come first; then we wait for
// a write or rename under way, hear the watch, and rename at once. Two windows stay open
// (measured in docs/durability.md): another program's rename that begins in the microseconds
// between the look and our rename, whose file ours then replaces; and a write that lands while
// our rename waits for the driver (FUSE asks the driver about the name to be replaced before
// the rename holds the file against writes), which goes into the old file. A program that
// holds the file open and writes after the rename writes into the old file, as with any file
// replaced by a rename.
FileFault Replacement::rename_after_last_look() {
  FileFault fault = check_unchanged(target_);
  if (fault == FileFault::none && !wait_for_renames(temp_path_)) fault = FileFault::io_error;
  if (fault == FileFault::none && heard_a_change(target_.own_path)) fault = FileFault::changed;
  if (fault == FileFault::none && system_calls().renameat2(temp_path_.c_str(), target_.own_path.c_str(), 0) != 0)
    fault = FileFault::io_error;
  if (fault != FileFault::none) {
    discard();
    return fault;
  }
  out_.reset();
  return FileFault::none;
}

}  // namespace platform
