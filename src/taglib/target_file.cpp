#include "taglib/target_file.h"

#include <fcntl.h>

#include <cstdlib>
#include <memory>

#include "platform/file_access.h"

namespace taglib {

std::optional<TargetFile> open_target(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  TargetFile target;
  target.path = path;
  if (!platform::can_read_write(target.path)) return std::nullopt;
  // The test above looked at a name; what is opened may differ if the folder changes
  // meanwhile, so the descriptor is checked again. O_NONBLOCK keeps a FIFO from hanging us.
  target.fd = UniqueFd(::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!target.fd) return std::nullopt;
  if (fstat(target.fd.get(), &target.status) != 0 || !S_ISREG(target.status.st_mode)) return std::nullopt;
  if ((target.status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::nullopt;
  return target;
}

std::optional<std::string> real_path(const TargetFile& target) {
  std::string path = target.path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  // Links in the folders do not matter (the name beside the file is reached through them
  // too); only a link as the last part leads to another folder and name.
  if (S_ISLNK(st.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real || ::stat(real.get(), &st) != 0) return std::nullopt;
    path = real.get();
  }
  if (st.st_dev != target.status.st_dev || st.st_ino != target.status.st_ino) return std::nullopt;
  return path;
}

}  // namespace taglib
