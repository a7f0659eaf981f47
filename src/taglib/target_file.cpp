#include "taglib/target_file.h"

#include <fcntl.h>

#include <cstdlib>
#include <memory>

#include "platform/file_access.h"

namespace taglib {

std::optional<TargetFile> open_target(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  // A symbolic link is written through: the link stays a link and its target gets the tag.
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
  if (!real) return std::nullopt;

  TargetFile target;
  target.path = real.get();
  if (!platform::can_read_write(target.path)) return std::nullopt;
  // The checks above looked at a name; what is opened may differ if the folder changes
  // meanwhile, so the descriptor is checked again. O_NONBLOCK keeps a FIFO from hanging us.
  target.fd = UniqueFd(::open(target.path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!target.fd) return std::nullopt;
  if (fstat(target.fd.get(), &target.status) != 0 || !S_ISREG(target.status.st_mode)) return std::nullopt;
  if ((target.status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::nullopt;
  return target;
}

}  // namespace taglib
