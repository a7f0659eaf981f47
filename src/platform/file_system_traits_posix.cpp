/*
 * Judges by the file system's magic number alone: FUSE gets neither trait, every other kind both,
 * a failed fstatfs neither.
 */
#include <linux/magic.h>
#include <sys/vfs.h>

#include "platform/file_system_traits.h"

namespace platform {

FileSystemTraits traits_of(NativeFile file) {
  struct statfs fs {};
  FileSystemTraits traits;
  if (fstatfs(file, &fs) != 0) return traits;
  const bool fuse = fs.f_type == FUSE_SUPER_MAGIC;
  traits.exchanges_names = !fuse;
  traits.flushes_as_a_whole = !fuse;
  return traits;
}

}  // namespace platform
