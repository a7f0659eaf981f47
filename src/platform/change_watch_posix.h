#pragma once
// Hearing other programs' writes into the files being replaced (POSIX).
//
// The time stamps of FAT (2 s), exFAT and NTFS through FUSE are too coarse to show a write
// made during ours. The kernel tells a watch of every write and truncation of a file made
// through it (any file system, FUSE included), and of every change of its permission bits,
// which our copy would undo too. Comparing the bytes again before the rename would read the
// whole file once more and still miss a write that lands behind the comparison.
//
// Where the file system does not exchange names, the watch also hears the folder: a file put
// at the name, or the name moved or removed, with no call to the driver between hearing and
// renaming.
//
// A file's watch is set when its replacement begins, once its tags were read: what another
// program did before that, the caller finds by looking again (the audio is read only after).
// Without a watch (a user's 128 inotify instances all taken) the time stamps are all there
// is. Writes through a shared memory mapping reach no watch.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_system_traits.h"
#include "platform/owned_file.h"
#include "platform/target_file.h"

namespace platform {

// One inotify instance serves a whole batch: what it hears is sorted by watch and kept until
// the replacement it concerns asks.
class ChangeWatch {
 public:
  ChangeWatch();

  // The traits of the target's file system, asked once a file system for the batch.
  const FileSystemTraits& traits(const TargetFile& target);

  // The watch of the opened file, or -1. What it hears from now on is kept (a watch number is
  // not given again while the instance lives, so nothing heard before is taken for it).
  int add_file(const TargetFile& target);
  // The watch of the folder of path, shared by every file in it and kept while this lives; -1
  // when it cannot be set. What it heard about path's name so far is forgotten.
  int add_folder(const std::string& path);
  // What the watch still has to say is passed by when it is read.
  void remove_file(int wd);
  // Whether the file's watch heard a change (its events carry no name), or the folder's watch
  // heard of the name path ends in, since it was last asked. Without a watch, false: the time
  // stamps decide alone.
  bool heard(int file_wd, int folder_wd, const std::string& path);

 private:
  struct Heard {
    bool file = false;
    std::set<std::string, std::less<>> names;
  };
  void drain();

  OwnedFile fd_;
  std::map<int, Heard> heard_;
  bool lost_ = false;
  std::map<std::uint64_t, FileSystemTraits> traits_;  // by device
};

}  // namespace platform
