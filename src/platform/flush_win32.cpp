#include <windows.h>

#include "platform/file_io.h"
#include "platform/flush.h"
#include "platform/system_calls.h"

namespace platform {

// One flush per file: Windows has no flush of a whole volume that a user may call, and
// FlushFileBuffers on a volume handle needs administrator rights.
std::vector<FileFault> flush_together(const std::vector<NativeFile>& files, const std::vector<std::uint64_t>&) {
  std::vector<FileFault> faults;
  for (const NativeFile file : files)
    faults.push_back(system_calls().flush_file(file) ? FileFault::none : last_io_fault());
  return faults;
}

// Windows gives a user's program no flush of a folder: the renames rest on NTFS's own log, as
// they did before batches.
std::vector<FileFault> flush_folders(const std::vector<std::string>& paths) {
  return std::vector<FileFault>(paths.size(), FileFault::none);
}

// No block sharing on Windows: every new file is a whole copy, and each is flushed on its own
// anyway, so a batch holds one file at a time.
std::int64_t room_for_new_files(NativeFile) { return 0; }

}  // namespace platform
