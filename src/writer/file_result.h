#pragma once
// What a phase of the write command did to one file: the outcome is decided from these.

#include <string>
#include <vector>

#include "platform/file_fault.h"

namespace writer {

struct FileResult {
  std::string path;  // the file as it was named when the phase came to it
  platform::FileFault fault = platform::FileFault::none;  // none: done
  bool done() const { return fault == platform::FileFault::none; }
};

// A phase's results, one per file it came to, in series order.
struct PhaseResult {
  std::vector<FileResult> files;
  // The user stopped the phase before the file after the last result.
  bool stopped = false;
  int done_count() const {
    int done = 0;
    for (const auto& file : files) done += file.done() ? 1 : 0;
    return done;
  }
  int failed_count() const { return static_cast<int>(files.size()) - done_count(); }
  bool failed() const { return failed_count() > 0; }
};

// A fault that is the folder's rather than the file's: every later file of the series that needs
// the same of the folder meets it too.
constexpr bool is_folder_fault(platform::FileFault fault) { return fault == platform::FileFault::folder_read_only; }

}  // namespace writer
