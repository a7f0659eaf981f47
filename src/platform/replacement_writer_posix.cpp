#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>

#include "platform/block_sharing_posix.h"
#include "platform/change_watch_posix.h"
#include "platform/file_io.h"
#include "platform/replacement_writer.h"
#include "platform/system_calls.h"
#include "platform/temp_name.h"

namespace platform {
namespace {

// A file system without Unix permissions (FAT or exFAT through FUSE) cannot take the mode:
// the new file has whatever every file there has, as the old one did.
bool no_permissions_here(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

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
  if (system_calls().fchmod(fd, old.mode) == 0 || no_permissions_here(errno)) return FileFault::none;
  return FileFault::owner_not_kept;
}

}  // namespace

Replacement::Replacement(const TargetFile& target, std::shared_ptr<ChangeWatch> watch)
    : target_(target), watch_(watch ? std::move(watch) : make_change_watch()) {
  const FileSystemTraits& traits = watch_->traits(target);
  exchanges_ = traits.exchanges_names;
  file_watch_ = watch_->add_file(target);
  if (traits.watch_folder() && file_watch_ >= 0) folder_watch_ = watch_->add_folder(target.own_path);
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

  // No fallocate up front: it made the write slower on ext4, and the writes below catch a full
  // disk just as well.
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
  // left to the flush, which writes them all at once (many small writebacks cost more on XFS).
  if (new_bytes_ >= (std::int64_t{1} << 20)) sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
  return FileFault::none;
}

FileFault Replacement::check_size() {
  struct stat written {};
  if (fstat(out_.get(), &written) != 0) return last_io_fault();
  return written.st_size == size_ ? FileFault::none : FileFault::io_error;
}

}  // namespace platform
