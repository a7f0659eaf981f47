#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/file_io.h"
#include "platform/file_system_traits.h"
#include "platform/flush.h"
#include "platform/path_rules.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

// The flush of one file: its data and its size, which is what must be on disk before a rename
// that relies on it.
FileFault flush_file(int fd) {
  while (system_calls().fdatasync(fd) != 0) {
    if (errno != EINTR) return last_io_fault();
  }
  return FileFault::none;
}

// syncfs() writes back and commits the whole file system once (one journal commit, one cache
// flush) where an fdatasync per file commits once per file. Since Linux 5.8 it reports a
// writeback error of any file there since the descriptor was opened.
bool flush_file_system(int fd) { return traits_of(fd).flushes_as_a_whole && system_calls().syncfs(fd) == 0; }

// A file system that cannot flush a folder (some FUSE drivers) writes its names through:
// there is nothing more to wait for.
bool folder_flush_missing(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EROFS; }

}  // namespace

std::vector<FileFault> flush_together(const std::vector<NativeFile>& files, const std::vector<std::uint64_t>& devices) {
  std::vector<FileFault> faults(files.size(), FileFault::none);
  // Files on one file system share its flush; each file system is flushed once.
  std::map<std::uint64_t, std::vector<std::size_t>> by_device;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i < devices.size()) {
      by_device[devices[i]].push_back(i);
      continue;
    }
    struct stat st {};
    if (fstat(files[i], &st) != 0) {
      faults[i] = FileFault::io_error;
      continue;
    }
    by_device[st.st_dev].push_back(i);
  }
  for (const auto& [device, members] : by_device) {
    // The one flush failed: the error may be any file's there, ours or another program's.
    // Each file's own flush reports the error of its own data, whoever saw it first.
    if (members.size() > 1 && flush_file_system(files[members.front()])) continue;
    for (const std::size_t i : members) faults[i] = flush_file(files[i]);
  }
  return faults;
}

std::vector<FileFault> flush_folders(const std::vector<std::string>& paths) {
  std::vector<FileFault> faults(paths.size(), FileFault::none);
  std::map<std::string, FileFault> folders;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string folder = folder_of(paths[i]);
    auto [at, first] = folders.try_emplace(folder, FileFault::none);
    if (first) {
      const OwnedFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (dir && system_calls().fsync(dir.get()) != 0 && !folder_flush_missing(errno)) at->second = last_io_fault();
    }
    faults[i] = at->second;
  }
  return faults;
}

std::int64_t room_for_new_files(NativeFile file) {
  constexpr std::int64_t most = std::int64_t{256} << 20;
  struct statvfs fs {};
  if (fstatvfs(file, &fs) != 0) return 0;
  const std::int64_t free_bytes = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  return std::min(most, free_bytes / 2);
}

}  // namespace platform
