#include "taglib/target_file.h"

#include <fcntl.h>

#include <cstdlib>
#include <memory>

namespace taglib {
namespace {

// No write permission bit counts as read-only even for root.
bool writable_regular(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

std::optional<TargetFile> open_target(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  TargetFile target;
  target.path = path;
  // The name is looked at before anything is opened: opening a device can have effects of
  // its own. The name's own status also tells whether it is a link, sparing a second look
  // after the open.
  struct stat named {};
  if (::lstat(path, &named) != 0) return std::nullopt;
  target.is_link = S_ISLNK(named.st_mode);
  if (target.is_link && ::stat(path, &named) != 0) return std::nullopt;
  if (!writable_regular(named)) return std::nullopt;
  // What is opened may differ if the folder changes meanwhile, so the descriptor is checked
  // again. O_NONBLOCK keeps a FIFO from hanging us; the open itself refuses what we may not
  // read and write.
  target.fd = UniqueFd(::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!target.fd) return std::nullopt;
  if (fstat(target.fd.get(), &target.status) != 0 || !writable_regular(target.status)) return std::nullopt;
  // Without a link, the name looked at is the file opened: its path is its own.
  if (!target.is_link && (named.st_dev != target.status.st_dev || named.st_ino != target.status.st_ino))
    return std::nullopt;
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
