#include "platform/target_file.h"

namespace platform {

FileFault open_target(const char* path, TargetFile& target) {
  if (path == nullptr || *path == '\0') return FileFault::missing;
  target.path = path;
  // Each retry follows a replacement by the write we waited for; a path that keeps changing
  // under us is left alone after a while.
  constexpr int tries = 100;
  FileFault fault = FileFault::changed;
  for (int i = 0; i < tries && fault == FileFault::changed; ++i) {
    target.file.reset();
    fault = open_target_once(path, target);
  }
  if (fault != FileFault::none) target.file.reset();
  return fault;
}

FileFault check_unchanged(const TargetFile& target) { return check_unchanged(target, target.own_path); }

}  // namespace platform
