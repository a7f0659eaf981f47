/*
 * Fills the call table with the Linux calls, wrapped where the table's arguments differ from the
 * system's. The entries pass results back unchanged, so the caller still reads errno after a
 * failure.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/system_calls.h"

namespace platform {

SystemCalls real_system_calls() {
  SystemCalls calls;
  calls.pread = ::pread;
  calls.copy_file_range = [](int in, loff_t* in_offset, int out, loff_t* out_offset, std::size_t size) {
    return ::copy_file_range(in, in_offset, out, out_offset, size, 0);
  };
  calls.clone_range = [](int in, std::int64_t in_offset, std::int64_t size, int out, std::int64_t out_offset) {
    // The ioctl is made on the destination; the source descriptor travels inside the struct. A
    // size of 0 would mean everything up to the end of in.
    file_clone_range shared{};
    shared.src_fd = in;
    shared.src_offset = static_cast<std::uint64_t>(in_offset);
    shared.src_length = static_cast<std::uint64_t>(size);
    shared.dest_offset = static_cast<std::uint64_t>(out_offset);
    return ::ioctl(out, FICLONERANGE, &shared);
  };
  calls.renameat2 = [](const char* from, const char* to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
  };
  calls.link = ::link;
  calls.fchmod = ::fchmod;
  calls.fdatasync = ::fdatasync;
  calls.syncfs = ::syncfs;
  calls.fsync = ::fsync;
  // Calling an empty std::function throws, so the hook needs a body that does nothing.
  calls.before_replace = [] {};
  return calls;
}

}  // namespace platform
