#pragma once
// Why a file service failed, kept so that the user can be told more than "failed".

namespace platform {

enum class FileFault {
  none,
  missing,         // no file of that name
  not_regular,     // a folder, a device, a FIFO ...
  read_only,       // no write permission bit, or the system refused writing
  hard_linked,     // the file has other names, which a new file would leave with the old one
  changed,         // the file was replaced or changed by someone else during our write
  disk_full,       // no room (or a file size limit)
  io_error,        // the disk reported an error
  owner_not_kept,  // the new file cannot be given the old one's owner or permission bits
  in_use,          // another program holds the file open without letting others write it (Windows)
};

// A few English words for a message's detail and the error stream; "" for none.
const char* describe(FileFault fault);

// The fault a failed read, write or sync just reported (errno on POSIX, GetLastError on
// Windows): a full disk or an I/O error.
FileFault last_io_fault();

}  // namespace platform
