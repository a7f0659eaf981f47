#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "platform/file_io.h"
#include "platform/injected_faults.h"
#include "platform/replacement_writer.h"
#include "platform/temp_name.h"

namespace platform {
namespace {

// A file system without Unix permissions (FAT or exFAT through FUSE) cannot take the mode:
// the new file has whatever every file there has, as the old one did.
bool no_permissions_here(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

// FUSE hands the swap to the driver, and drivers written before it existed may take it for a
// plain rename: exfat-fuse 1.4 (Debian 13) then aborts with the old file still open and the
// mount is gone. Such file systems get the plain rename that FUSE drivers without the swap get.
// Asked once, when the replacement begins: asking between the last look at the old file and
// the rename cost a round trip to the driver there (about 4 ms on exFAT), in which another
// program's file renamed over ours was destroyed 9 times in 100.
bool swap_is_safe(int fd) {
  struct statfs fs {};
  return fstatfs(fd, &fs) == 0 && fs.f_type != FUSE_SUPER_MAGIC;
}

}  // namespace

// The time stamps of FAT (2 s), exFAT and NTFS through FUSE are too coarse to show a write
// made during ours: there a change written into the file by another program was lost 72 times
// in 400. The kernel tells a watch of every write and truncation of the file made through it
// (any file system, FUSE included), and of every change of its permission bits, which our copy
// would undo too. Comparing the bytes again before the rename would read the whole file once
// more and still miss a write that lands behind the comparison.
//
// Without a swap, the watch also hears the folder: a file put at the name, or the name moved
// or removed, with no call to the driver between hearing and renaming.
//
// Set when the replacement begins, once the old file's tags were read: what another program
// did to them or to the file's owner and mode before that, the caller finds by looking again
// (the audio is read only after). Without a watch (a user's 128 inotify instances all taken)
// the time stamps are all there is. Writes through a shared memory mapping reach no watch.
//
// One inotify instance serves a whole batch: what it hears is sorted by watch and kept until
// the replacement it concerns asks.
class ChangeWatch {
 public:
  ChangeWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

  // swap_is_safe() of the target's file system, asked once a file system for the batch.
  bool swaps_safely(const TargetFile& target) {
    const auto [at, first] = swap_safe_.try_emplace(target.stamp.device, false);
    if (first) at->second = swap_is_safe(target.file.get());
    return at->second;
  }

  // The watch of the opened file, or -1. What it hears from now on is kept (a watch number is
  // not given again while the instance lives, so nothing heard before is taken for it).
  int add_file(const TargetFile& target) {
    if (!fd_) return -1;
    const std::string opened = "/proc/self/fd/" + std::to_string(target.file.get());
    const int wd = inotify_add_watch(fd_.get(), opened.c_str(), IN_MODIFY | IN_ATTRIB);
    if (wd >= 0) heard_[wd] = {};
    return wd;
  }
  // The watch of the folder of path, shared by every file in it and kept while this lives; -1
  // when it cannot be set. What it heard about path's name so far is forgotten.
  int add_folder(const std::string& path) {
    if (!fd_) return -1;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int wd = inotify_add_watch(fd_.get(), folder.c_str(),
                                     IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
    if (wd >= 0) {
      drain();
      heard_[wd].names.erase(std::string(name_of(path)));
    }
    return wd;
  }
  // What the watch still has to say is passed by when it is read.
  void remove_file(int wd) {
    if (wd < 0 || !fd_) return;
    inotify_rm_watch(fd_.get(), wd);
    heard_.erase(wd);
  }
  // Whether the file's watch heard a change (its events carry no name), or the folder's watch
  // heard of the name path ends in, since it was last asked. Without a watch, false: the time
  // stamps decide alone.
  bool heard(int file_wd, int folder_wd, const std::string& path) {
    if (file_wd < 0 && folder_wd < 0) return false;
    drain();
    bool heard = lost_;
    if (file_wd >= 0) heard = std::exchange(heard_[file_wd].file, false) || heard;
    if (folder_wd >= 0) heard = heard_[folder_wd].names.erase(std::string(name_of(path))) > 0 || heard;
    return heard;
  }

 private:
  struct Heard {
    bool file = false;
    std::set<std::string, std::less<>> names;
  };
  static std::string_view name_of(const std::string& path) {
    return std::string_view(path).substr(path.rfind('/') + 1);
  }
  void drain() {
    alignas(inotify_event) char events[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
      const ssize_t got = read(fd_.get(), events, sizeof events);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        // Anything but "nothing more" means events may be lost: every file counts as changed.
        if (errno != EAGAIN) lost_ = true;
        return;
      }
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_Q_OVERFLOW) lost_ = true;
        // Removing a file's watch ourselves is no change of it.
        if (event->mask & IN_IGNORED) continue;
        const auto watched = heard_.find(event->wd);
        if (watched == heard_.end()) continue;
        if (event->len == 0) {
          watched->second.file = true;
        } else {
          watched->second.names.emplace(event->name);
        }
      }
    }
  }

  OwnedFile fd_;
  std::map<int, Heard> heard_;
  bool lost_ = false;
  std::map<std::uint64_t, bool> swap_safe_;  // by device
};

std::shared_ptr<ChangeWatch> make_change_watch() { return std::make_shared<ChangeWatch>(); }

namespace {

// Waits for a write that another program has under way: an empty write takes the file's lock
// as every write does (and is heard by no watch, as it writes nothing), so it returns only once
// the other one is done and being told to the watch.
void wait_for_writes(const TargetFile& target) {
  while (pwrite(target.file.get(), "", 0, 0) < 0 && errno == EINTR) {
  }
}

// Waits while a rename in the folder is under way, which our look at the name would not see
// until it is done: removing a folder takes the folder's lock as a rename does, and on our
// temporary file (looked up just before, so the kernel need not ask the driver again) it gives
// up at once as the name is no folder. Making a folder would do the same, but FUSE asks the
// driver about the name while it holds the lock (8 ms on exFAT), and renames that queue behind
// it would land after our look. false when our temporary file is gone.
bool wait_for_renames(const std::string& temp_path) {
  struct stat ours {};
  if (::lstat(temp_path.c_str(), &ours) != 0 || !S_ISREG(ours.st_mode)) return false;
  return ::rmdir(temp_path.c_str()) != 0 && errno == ENOTDIR;
}

// Makes a new file from pattern (its six X before the suffix made unique), never opening one
// that exists, with mode's permission bits as the umask and the folder's default ACL leave them.
OwnedFile create_temp_file(std::string& pattern, unsigned mode) {
  static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t unique = pattern.size() - temp_suffix_size - 6;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = 0; i < 6; ++i) pattern[unique + i] = letters[random() % (sizeof letters - 1)];
    OwnedFile file(::open(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777));
    if (file || errno != EEXIST) return file;
  }
  return OwnedFile();
}

// Gives the new file the old one's owner, group and permission bits where it has not got them
// already (a file of one's own usually has: then nothing more is written to the disk).
FileFault keep_owner_and_mode(int fd, const TargetFile& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return last_io_fault();
  const bool owned = now.st_uid == old.owner && now.st_gid == old.group;
  if (owned && (now.st_mode & 07777) == old.mode) return FileFault::none;
  // Without the right to give the file away, the new file stays ours: the owner is not kept.
  if (!owned && fchown(fd, old.owner, old.group) != 0) return FileFault::owner_not_kept;
  // After the owner: chown clears the set-id bits.
  int result = 0;
  if (const int error = injected_error(Step::copy_mode)) {
    errno = error;
    result = -1;
  } else {
    result = fchmod(fd, old.mode);
  }
  if (result == 0 || no_permissions_here(errno)) return FileFault::none;
  return FileFault::owner_not_kept;
}

// Appends the bytes [from, to) of in to data; false when they cannot all be read.
bool append_bytes(int in, std::int64_t from, std::int64_t to, std::string& data) {
  const std::size_t at = data.size();
  const auto size = static_cast<std::size_t>(to - from);
  data.resize(at + size);
  const ReadResult got = read_some(in, data.data() + at, size, from);
  if (got.size == size) return true;
  if (!got.error) errno = EIO;  // shorter than it was a moment ago
  return false;
}

// Writes the new file: content.head, the old file's bytes [keep_begin, keep_end), then
// content.tail. Where the file system can (btrfs, XFS with reflink), the whole blocks of the old
// file are shared with the new one instead of copied: no audio read or written, no space taken
// for it. Sharing needs the bytes at the same offset within a block in both files; the pieces
// before the first and after the last whole block are read (they are in the page cache: the tag
// was just read there) and written with the head and the tail, one write each. Copying them in
// the kernel would share the old file's last partial block too, and the tail written into it
// would then wait for that block to be read from the disk (98 reads one after another on XFS).
// Wherever sharing is refused (ext4, tmpfs, another file system, an old kernel), everything is
// copied. shared_bytes receives how many bytes were shared.
bool write_sharing_blocks(int in, const NewContent& content, int out, std::int64_t block, std::int64_t& shared_bytes) {
  shared_bytes = 0;
  const std::int64_t from = content.keep_begin, to = content.keep_end;
  const auto head_size = static_cast<std::int64_t>(content.head.size());
  const std::int64_t tail_offset = head_size + (to - from);
  const auto copy_all = [&] {
    return write_all(out, content.head, 0) && copy_range(in, from, to, out, head_size) &&
           write_all(out, content.tail, tail_offset);
  };
  // Reads that tests make fail must be read, not shared.
  if (block <= 0 || (head_size - from) % block != 0 || injected_error(Step::read, to) != 0) return copy_all();
  const std::int64_t first = (from + block - 1) / block * block;
  const std::int64_t last = to / block * block;
  if (last <= first) return copy_all();
  std::string front(content.head);
  if (!append_bytes(in, from, first, front) || !write_all(out, front, 0)) return false;
  const std::int64_t out_first = head_size + (first - from);
  file_clone_range shared{};
  shared.src_fd = in;
  shared.src_offset = static_cast<std::uint64_t>(first);
  shared.src_length = static_cast<std::uint64_t>(last - first);
  shared.dest_offset = static_cast<std::uint64_t>(out_first);
  if (ioctl(out, FICLONERANGE, &shared) != 0)
    return copy_range(in, first, to, out, out_first) && write_all(out, content.tail, tail_offset);
  shared_bytes = last - first;
  std::string back;
  if (!append_bytes(in, last, to, back)) return false;
  back += content.tail;
  // The file gets its whole size first, so that the last write is not one past its end: XFS
  // reserves room past the end of a file that grows by writes, which the one flush then
  // allocates for every file still open (98 files: the flush took 9 ms instead of 5).
  const std::int64_t back_offset = out_first + (last - first);
  return truncate_to(out, back_offset + static_cast<std::int64_t>(back.size())) && write_all(out, back, back_offset);
}

}  // namespace

Replacement::Replacement(const TargetFile& target, std::shared_ptr<ChangeWatch> watch)
    : target_(target), watch_(watch ? std::move(watch) : make_change_watch()) {
  swap_ = watch_->swaps_safely(target);
  file_watch_ = watch_->add_file(target);
  if (!swap_ && file_watch_ >= 0) folder_watch_ = watch_->add_folder(target.own_path);
}

Replacement::~Replacement() {
  discard();
  watch_->remove_file(file_watch_);
}

void Replacement::discard() {
  if (!out_) return;
  ::unlink(temp_path_.c_str());
  out_.reset();
}

FileFault Replacement::prepare(const NewContent& content) {
  discard();
  temp_path_ = temp_pattern_for(target_.own_path);
  // O_EXCL under a name made unique: never another write's file.
  out_ = create_temp_file(temp_path_, target_.mode);
  if (!out_) {
    if (errno == ENOSPC || errno == EDQUOT) return FileFault::disk_full;
    // The new file beside the old one is what was refused: the folder's fault, not the file's.
    return errno == EROFS ? FileFault::read_only : FileFault::folder_read_only;
  }
  const int out = out_.get();
  // Taken at once, so that a write that cleans up after killed ones passes this file by;
  // released only when the file is renamed or removed.
  while (flock(out, LOCK_EX) != 0 && errno == EINTR) {
  }
  const std::int64_t kept = content.keep_end - content.keep_begin;
  size_ = static_cast<std::int64_t>(content.head.size()) + kept + static_cast<std::int64_t>(content.tail.size());

  // No fallocate up front: on ext4 it made the write about 15 % slower, and the writes
  // below catch a full disk just as well.
  std::int64_t shared = 0;
  FileFault fault = FileFault::none;
  if (!write_sharing_blocks(target_.file.get(), content, out, target_.block_size, shared)) {
    fault = last_io_fault();
  } else {
    fault = keep_owner_and_mode(out, target_);
  }
  if (fault != FileFault::none) {
    discard();
    return fault;
  }
  new_bytes_ = size_ - shared;
  // A copied file's writeback starts now, while the next file is prepared; the flush only
  // waits for what is still under way. The few kilobytes of a file that shares its audio are
  // left to the flush, which writes them all at once (98 separate writebacks cost more on XFS).
  if (new_bytes_ >= (std::int64_t{1} << 20)) sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
  return FileFault::none;
}

FileFault Replacement::check_size() {
  struct stat written {};
  if (fstat(out_.get(), &written) != 0) return last_io_fault();
  return written.st_size == size_ ? FileFault::none : FileFault::io_error;
}

FileFault Replacement::rename_over() {
  // The old file is looked at last, after the slow sync: a file another program put at the
  // name (or wrote into) while we wrote ours is never replaced by our copy of the old one.
  FileFault fault = FileFault::none;
  if (const int error = injected_error(Step::replace)) {
    errno = error;
    fault = FileFault::io_error;
  }
  const auto heard_a_change = [this](const std::string& name) {
    wait_for_writes(target_);
    return watch_->heard(file_watch_, folder_watch_, name);
  };
  if (swap_) {
    if (fault == FileFault::none)
      fault = heard_a_change(target_.own_path) ? FileFault::changed : check_unchanged(target_);
    if (fault != FileFault::none) {
      discard();
      return fault;
    }
  }
  // POSIX has no rename that replaces only a given file, but Linux can swap two names: what
  // comes back under our temporary name is then looked at, and only the file we opened,
  // unchanged, is removed. Anything else is swapped back: nothing is lost whenever the other
  // program acts, even between the check above and the swap.
  if (swap_ && renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, target_.own_path.c_str(), RENAME_EXCHANGE) == 0) {
    if (!heard_a_change(temp_path_) && check_unchanged(target_, temp_path_) == FileFault::none) {
      ::unlink(temp_path_.c_str());  // the old file; should this fail, the next write removes it
      out_.reset();
      return FileFault::none;
    }
    if (renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, target_.own_path.c_str(), RENAME_EXCHANGE) == 0) {
      discard();
    } else {
      out_.reset();  // the other program's file stands under our temporary name: never removed
    }
    return FileFault::changed;
  }
  // File systems without a swap we can trust (FAT, exFAT and NTFS through FUSE): a plain rename
  // right after the last look. The looks that ask the driver come first; then we wait for a
  // write or rename under way, hear the watch, and rename at once. What is left, measured with
  // stress/others_on_fuse (another file renamed over ours, or bytes written into it, at random
  // moments of a 5 MB write; 100 tries of each per file system, twice):
  // - a rename by another program that begins in the few microseconds between the look and
  //   our rename destroys its file: none in 600 (asking the file system's kind between them,
  //   as before, lost 7 in 120);
  // - a write that lands while our rename waits for the driver: FUSE asks the driver about the
  //   name to be replaced (a round trip) before the rename holds the file against writes, and
  //   the write goes into the old file. 2 in 600, both on exFAT with the machine fully loaded.
  // A program that holds the file open and writes after the rename writes into the old file,
  // as with any file replaced by a rename.
  if (fault == FileFault::none) fault = check_unchanged(target_);
  if (fault == FileFault::none && !wait_for_renames(temp_path_)) fault = FileFault::io_error;
  if (fault == FileFault::none && heard_a_change(target_.own_path)) fault = FileFault::changed;
  if (fault != FileFault::none) {
    discard();
    return fault;
  }
  if (std::rename(temp_path_.c_str(), target_.own_path.c_str()) != 0) {
    discard();
    return FileFault::io_error;
  }
  out_.reset();
  return FileFault::none;
}

namespace {

// The flush of one file: its data and its size, which is what must be on disk before a rename
// that relies on it.
FileFault flush_file(int fd) {
  struct stat st {};
  const std::int64_t size = fstat(fd, &st) == 0 ? st.st_size : 0;
  if (const int error = injected_error(Step::flush_file, size)) {
    errno = error;
    return last_io_fault();
  }
  while (fdatasync(fd) != 0) {
    if (errno != EINTR) return last_io_fault();
  }
  return FileFault::none;
}

// syncfs() writes back and commits the whole file system once (one journal commit, one cache
// flush) where an fdatasync per file commits once per file: on btrfs 98 files took 98 log
// syncs of about 5 ms each. Since Linux 5.8 it reports a writeback error of any file there
// since the descriptor was opened. FUSE passes it to the driver only where the driver knows
// it, and otherwise reports success without the driver ever syncing: there each file is
// flushed on its own.
bool flush_file_system(int fd) {
  struct statfs fs {};
  if (fstatfs(fd, &fs) != 0 || fs.f_type == FUSE_SUPER_MAGIC) return false;
  if (const int error = injected_error(Step::flush_all)) {
    errno = error;
    return false;
  }
  return syncfs(fd) == 0;
}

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
    const std::size_t slash = paths[i].rfind('/');
    const std::string folder = slash == std::string::npos ? "." : paths[i].substr(0, slash + 1);
    auto [at, first] = folders.try_emplace(folder, FileFault::none);
    if (first) {
      const OwnedFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      int result = 0;
      if (const int error = injected_error(Step::flush_folder)) {
        errno = error;
        result = -1;
      } else if (dir) {
        result = fsync(dir.get());
      }
      // A file system that cannot flush a folder (some FUSE drivers, EINVAL) writes its names
      // through: there is nothing more to wait for.
      if (result != 0 && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EROFS)
        at->second = last_io_fault();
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
