#pragma once
// Makes one step of the file services fail, or acts just before it: the failures a real disk
// gives rarely (an I/O error, a file system without hard links) and the moments another
// program can step in. Each step is one or more entries of platform/system_calls.h, replaced
// while the object lives.

#include <cstdint>
#include <functional>

#include "platform/system_calls.h"

namespace testing_support {

enum class Step {
  read,               // reading file contents (also a copy or a clone of them, which then reads
                      // them itself); the hook gets the offset just past what is read
  rename_no_replace,  // the rename that refuses an existing name
  link,               // the first fallback of that rename: a second name, then the first removed
  copy_mode,          // giving a new file the permission bits of the file it replaces (POSIX)
  replace,            // the moment before a new file is checked against the old one and put in
                      // its place: the hook acts there, and must answer 0
  replace_file,       // the call that puts the new file in place of the old one (Windows)
  flush_all,          // the one flush of a file system for many files (POSIX)
  flush_file,         // the flush of one file on its own; the hook gets the file's size
  flush_folder,       // the flush of a folder's names (POSIX)
};

// 0 lets the step go on; anything else is the error number it fails with (errno on both
// systems; on Windows the matching Win32 error is set).
using StepHook = std::function<int(std::int64_t offset)>;

// Installs hook for step while the object lives. For tests: one hook a step, set up and torn
// down on one thread.
class InjectedFault {
 public:
  InjectedFault(Step step, StepHook hook);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;
  int hits() const { return hits_; }  // how often the step was reached

 private:
  int ask(std::int64_t offset);
  Step step_;
  platform::SystemCalls saved_;  // the calls it replaced, put back when it goes
  StepHook hook_;
  int hits_ = 0;
};

}  // namespace testing_support
