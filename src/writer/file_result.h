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

// A phase's results, one per file it came to, in series order. A phase that ended early (a
// fault that every later file would meet too) has fewer results than files.
struct PhaseResult {
  std::vector<FileResult> files;
  bool ended_early = false;
  // The user stopped the phase before the file after the last result.
  bool stopped = false;
  int done_count() const {
    int done = 0;
    for (const auto& file : files) done += file.done() ? 1 : 0;
    return done;
  }
  bool failed() const {
    if (ended_early) return true;
    for (const auto& file : files)
      if (!file.done()) return true;
    return false;
  }
  bool all_done() const {
    if (ended_early || stopped) return false;
    for (const auto& file : files)
      if (!file.done()) return false;
    return true;
  }
};

// A fault that is the folder's rather than the file's: every later file of the series meets it too.
constexpr bool ends_phase(platform::FileFault fault) { return fault == platform::FileFault::folder_read_only; }

}  // namespace writer
