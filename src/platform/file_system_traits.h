#pragma once
// What a file system can be trusted with, asked once for each file system a batch writes to,
// in place of tests scattered through the steps of a write (POSIX). The table of what each
// kind does at each step stands in platform/durable_batch.h.

#include "platform/file_io.h"

namespace platform {

struct FileSystemTraits {
  // Whether the file system itself exchanges two names (RENAME_EXCHANGE) and so lets a new
  // file take the old one's place and the old one be looked at afterwards. FUSE hands the
  // exchange to the driver, and drivers written before it existed may take it for a plain
  // rename (exfat-fuse 1.4 then aborts with the old file still open and the mount is gone).
  bool exchanges_names = false;
  // Whether one flush of the whole file system (syncfs) puts every file there on the disk
  // and reports any file's writeback error. FUSE passes it on only where the driver knows it,
  // and otherwise reports success without the driver ever syncing.
  bool flushes_as_a_whole = false;
  // Whether the folder must be watched too: without the exchange, a file another program puts
  // at the name must be heard before the plain rename, as nothing is looked at after it.
  bool watch_folder() const { return !exchanges_names; }
};

// The traits of the file system file is on; what cannot be asked is taken as the least.
FileSystemTraits traits_of(NativeFile file);

}  // namespace platform
