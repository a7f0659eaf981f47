#include "platform/file_fault.h"

namespace platform {

const char* describe(FileFault fault) {
  switch (fault) {
    case FileFault::none: return "";
    case FileFault::missing: return "the file does not exist";
    case FileFault::not_regular: return "not a regular file";
    case FileFault::read_only: return "the file is read-only";
    case FileFault::hard_linked: return "the file has other names (hard links); its tag has no room to grow in place";
    case FileFault::changed: return "another program changed or replaced the file during the write";
    case FileFault::disk_full: return "the disk is full";
    case FileFault::io_error: return "the disk reported an I/O error";
    case FileFault::owner_not_kept: return "the new file could not keep the owner or permissions of the old one";
    case FileFault::in_use: return "another program has the file open";
  }
  return "";
}

}  // namespace platform
