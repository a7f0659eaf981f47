#pragma once
// Why a file service failed: the one value a failure carries up to the command that reports it,
// so that the user is told what to mend, never just "failed".

#include <string>
#include <string_view>

namespace platform {

enum class FileFault {
  none,
  missing,           // no file of that name
  not_regular,       // a folder, a device, a FIFO ...
  read_only,         // no write permission bit, a read-only file system, or the system refused writing
  no_permission,     // this user may not read or write the file
  folder_read_only,  // the folder refuses new names: a new file or a rename cannot be made there
  hard_linked,       // the file has other names, which a new file would leave with the old one
  changed,           // the file was replaced or changed by someone else during our write
  replaced,          // a write in place went into a file that another program put another one in place of
  busy,              // another write holds the file and did not let go in time
  disk_full,         // no room (or a file size limit)
  io_error,          // the disk reported an error
  owner_not_kept,    // the new file cannot be given the old one's owner or permission bits
  in_use,            // another program holds the file open without letting others write it (Windows)
  not_mpeg,          // no MPEG audio, or tags laid out where they cannot be rewritten
  tag_too_large,     // the tag would not fit any ID3v2 tag
  tag_unreadable,    // frames of the file's ID3v2 tag cannot be read or kept: rewriting it would lose them
  name_exists,       // a rename's new name is taken
  bad_name,          // the file system does not take the new name (too long, a character it refuses)
};

// The reason as the user reads it: a short Japanese phrase, UTF-8. path is the file concerned
// (the file system's encoding); a folder's fault names its folder. "" for none.
std::string describe(FileFault fault, std::string_view path = {});

// The fault a failed read, write or sync just reported (errno on POSIX, GetLastError on
// Windows): a full disk or an I/O error.
FileFault last_io_fault();

}  // namespace platform
