#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/lock_wait.h"
#include "platform/path_rules.h"
#include "platform/target_file.h"
#include "platform/temp_name.h"
#include "platform/writable_posix.h"

namespace platform {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

FileFault fault_of_open(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileFault::missing;
  if (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY) return FileFault::read_only;
  return FileFault::io_error;
}

enum class Lock { taken, unsupported, busy };

// Waits, within the limit of platform/lock_wait.h, until no other write of ours holds the file.
// Where the file system has no locks at all, writes of one file are not kept apart: they still
// never lose the file (the check before a replacing rename sees the other's rename), but a
// killed write's leftover cannot be told from a live one's, so the caller leaves them alone.
Lock lock_exclusive(int fd, const char* path) {
  bool unsupported = false;
  const bool taken = wait_for_lock(path, [&] {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) unsupported = true;
      return unsupported;
    }
    return true;
  });
  if (unsupported) return Lock::unsupported;
  return taken ? Lock::taken : Lock::busy;
}

// A temporary file whose lock can be taken has no live owner: every write holds its own
// temporary file locked from the moment it makes it.
void remove_stale_temps(const std::string& own_path, Leftovers* leftovers) {
  const std::string folder = folder_prefix(own_path);
  const std::vector<std::string> names = temp_names_of(own_path, folder, leftovers);
  if (names.empty()) return;
  const OwnedFile dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return;
  for (const std::string& name : names) {
    const OwnedFile temp(openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!temp || flock(temp.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat opened {}, named {};
    if (fstat(temp.get(), &opened) == 0 && fstatat(dir.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(opened, named) && S_ISREG(named.st_mode))
      unlinkat(dir.get(), name.c_str(), 0);
  }
}

FileStamp stamp_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), st.st_size,
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_nlink)};
}

}  // namespace

// One try: opens and locks what path names now. changed when, by the time the lock was ours,
// the path named another file (the write we waited for renamed a new one over it).
FileFault open_target_once(const char* path, TargetFile& target, Leftovers* leftovers) {
  // The name is looked at before anything is opened: opening a device can have effects of its own.
  struct stat named {};
  if (::lstat(path, &named) != 0) return fault_of_open(errno);
  const bool is_link = S_ISLNK(named.st_mode);
  if (is_link && ::stat(path, &named) != 0) return fault_of_open(errno);
  if (!S_ISREG(named.st_mode)) return FileFault::not_regular;
  if (!writable_regular(named)) return FileFault::read_only;
  // O_NONBLOCK keeps a FIFO put there meanwhile from hanging us; the open itself refuses what we
  // may not read and write.
  target.file = OwnedFile(::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!target.file) return fault_of_open(errno);
  // Looked at once the lock is ours: a write of ours that we waited for is done by then.
  const Lock lock = lock_exclusive(target.file.get(), path);
  struct stat opened {};
  if (fstat(target.file.get(), &opened) != 0) return FileFault::io_error;
  if (!S_ISREG(opened.st_mode)) return FileFault::not_regular;
  if (lock == Lock::busy) return FileFault::busy;
  if (!writable_regular(opened)) return FileFault::read_only;

  // Links in the folders do not matter (the name beside the file is reached through them too);
  // only a link as the last part leads to another folder and name.
  target.own_path = path;
  if (is_link) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
    if (!real) return fault_of_open(errno);
    target.own_path = real.get();
  }
  struct stat own {};
  if (::lstat(target.own_path.c_str(), &own) != 0 || !same_file(own, opened)) return FileFault::changed;
  target.stamp = stamp_of(opened);
  target.owner = opened.st_uid;
  target.group = opened.st_gid;
  target.mode = opened.st_mode & 07777;
  // A block beyond 64 KiB (some network and FUSE file systems report 1 MiB) would cost more
  // padding than sharing saves.
  if (opened.st_blksize >= 512 && opened.st_blksize <= 65536 && (opened.st_blksize & (opened.st_blksize - 1)) == 0)
    target.block_size = opened.st_blksize;
  if (lock == Lock::taken) remove_stale_temps(target.own_path, leftovers);
  return FileFault::none;
}

std::vector<std::string> temp_names_in(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name.size() > temp_suffix.size() && name.ends_with(temp_suffix)) names.emplace_back(name);
  }
  return names;
}

// An open file keeps its device and inode: the stamp taken at opening has them.
bool still_named(const TargetFile& target) {
  struct stat named {};
  if (::lstat(target.own_path.c_str(), &named) != 0) return false;
  const FileStamp now = stamp_of(named);
  return now.device == target.stamp.device && now.file_id == target.stamp.file_id;
}

FileFault check_owner_and_mode(const TargetFile& target) {
  struct stat opened {};
  if (fstat(target.file.get(), &opened) != 0) return FileFault::io_error;
  const bool same = opened.st_uid == target.owner && opened.st_gid == target.group && (opened.st_mode & 07777) == target.mode;
  return same ? FileFault::none : FileFault::changed;
}

FileFault check_unchanged(const TargetFile& target, const std::string& name) {
  struct stat opened {}, named {};
  if (fstat(target.file.get(), &opened) != 0) return FileFault::io_error;
  if (::lstat(name.c_str(), &named) != 0 || !same_file(named, opened)) return FileFault::changed;
  const FileStamp now = stamp_of(opened);
  if (now.size != target.stamp.size || now.modified_ns != target.stamp.modified_ns) return FileFault::changed;
  return FileFault::none;
}

}  // namespace platform
