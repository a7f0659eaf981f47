#pragma once
// Where tests make one step of the file services fail, or act just before it: the failures a
// real disk gives rarely (an I/O error, a file system without hard links) and the moments
// another program can step in.

#include <cstdint>
#include <functional>

namespace platform {

enum class Step {
  read,               // reading file contents; the hook gets the offset just past what is read
  rename_no_replace,  // the rename that refuses an existing name
  link,               // the first fallback of that rename: a second name, then the first removed
  copy_mode,          // giving a new file the permission bits of the file it replaces
  replace,            // just before a new file is checked against the old one and renamed over it
  flush_all,          // the one flush of a file system for many files
  flush_file,         // the flush of one file on its own; the hook gets the file's size
  flush_folder,       // the flush of a folder's names (POSIX)
  count_
};

// 0 lets the step go on; anything else is the error number it fails with (errno on POSIX).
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
  friend int injected_error(Step step, std::int64_t offset);
  Step step_;
  StepHook hook_;
  int hits_ = 0;
};

// What the implementations ask before a step: 0 almost always, without a hook at once.
int injected_error(Step step, std::int64_t offset = 0);

}  // namespace platform
