#pragma once
// The one way this program changes a file's contents: a batch of files, each rewritten in place
// or replaced by a new file, that reach the disk together.
//
// THE PROMISE
//   After finish() gives none for a file: its new contents, and the new name of a replacement,
//   are on the disk (one flush of the file system, then one flush of each folder renamed into).
//   After a fault: the file holds its old bytes, or, where the fault came from the flush of a
//   file rewritten in place, its new bytes that may not be on the disk; nothing of ours is left
//   beside it. After a kill, a crash or a power cut at any moment: each file is whole, old or
//   new, never a mix of the two (a file rewritten in place: its new tag region may stand
//   before its old last block; the bytes between them are never touched). A temporary file a
//   killed write left is removed by the next batch that opens a file beside it.
//   Another program's work is never undone: a file replaced, renamed over or written by another
//   program after we opened it is refused (changed, replaced), not overwritten with our copy
//   of the old one, except in the windows the table below leaves open.
//
// CALLING SEQUENCE
//   DurableBatch batch;
//   for each file: batch.add(path, plan);   // the file opened, locked, planned, made ready
//                  if (batch.full()) faults += batch.finish();
//   faults += batch.finish();               // one flush, each new file put in place, folders flushed
//   A file stays locked against our other writes of it from add() until the finish() that
//   reports it; a second write of it waits (platform/lock_wait.h). A batch of one is a single
//   write (write_durably).
//
// FAULTS
//   Every failure has a reason (platform/file_fault.h): what add() returns at once (the file is
//   missing, read-only, busy, hard-linked when it must be replaced, refused by plan, a folder
//   that takes no new file, a full disk), and what only the flush or the last look finds (an
//   I/O error or a full disk at the flush, another program's change seen before the rename).
//   finish() repeats add()'s fault in its place, so its list has one entry per file added.
//
// WHAT EACH KIND OF FILE SYSTEM DOES (platform/file_system_traits.h tells them apart; the
// measurements and how they were taken: docs/durability.md)
//   kind             change seen by         new file             flush          put in place              folder flush
//   ext4, tmpfs      time stamps (ns) and   copied, writeback    one syncfs a   exchange, then a look at  fsync of each
//                    a watch of the file    begun at once        file system    what came back            folder
//   btrfs, XFS       as ext4                audio blocks shared  as ext4        as ext4                   as ext4
//                                           (FICLONERANGE)
//   FAT, exFAT, NTFS a watch of the file    copied; no mode      fdatasync of   plain rename right after  fsync; EINVAL
//   through FUSE     and of its folder      bits to keep         each file      the last look             is none to do
//                    (stamps too coarse)
//   vfat, exfat,     as ext4                copied               as ext4        exchange where the kernel as FUSE
//   ntfs3 in the                                                                has it, else as FUSE (no
//   kernel (not tried here: no modules)                                         watch of the folder)
//   Windows NTFS     time stamps (100 ns)   copied               FlushFile-     ReplaceFileW after the    none: NTFS's
//                                                                Buffers each   last look                 own log
// The windows still open, where another program's work can be lost:
//   - every kind: a program that keeps the file open and writes into it after we opened it
//     writes, once the new file took the name, into the old one, which is gone;
//   - FUSE: a rename by another program that begins between the last look and our rename
//     loses its file, and a write that lands while our rename waits for the driver goes into
//     the old file (measured most on exFAT: 11 of 400 such renames and 48 of 400 such writes
//     lost on Linux 6.18; fewer on FAT and NTFS);
//   - Windows: a replacement another program makes between the last look and ReplaceFileW,
//     a few calls apart, is lost (Windows has no exchange).
//   A file rewritten in place has no window of its own: the regions are written through our
//   handle, and a name that no longer leads to that file is reported (replaced).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_closer.h"
#include "platform/file_fault.h"
#include "platform/replacement_writer.h"
#include "platform/target_file.h"

namespace platform {

// What a caller wants done to one file, decided from the file once it is open and ours.
struct FileChange {
  bool in_place = true;
  // In place: head over the first head.size() bytes and tail at tail_offset (over old bytes, or
  // at the end to append it). A new file: head, the old bytes [keep_begin, keep_end), tail.
  std::string head;
  std::string tail;
  std::int64_t tail_offset = 0;
  std::int64_t keep_begin = 0, keep_end = 0;
  // For a new file, asked once another program's write into the file can no longer pass
  // unheard: none when what the change was made from is still as it was read.
  std::function<FileFault()> still_as_read;
};

// Reads the opened file (target.file, target.stamp.size bytes) and says what to write into it,
// or why it cannot be written (nothing is changed then).
using PlanChange = std::function<FileFault(const TargetFile& target, FileChange& change)>;

class DurableBatch {
 public:
  DurableBatch();
  ~DurableBatch();
  DurableBatch(const DurableBatch&) = delete;
  DurableBatch& operator=(const DurableBatch&) = delete;

  // Opens path, plans its change and writes it without waiting for the disk: in place, or into
  // a new file beside it. none, or why the file failed already (nothing of it changed).
  FileFault add(const char* path, const PlanChange& plan);
  // Whether the files added since the last finish() are as many as one flush should take (open
  // files, free space): the caller calls finish() before the next add().
  bool full() const;
  // Flushes once, then puts each new file in place of its old one, then flushes each folder: one
  // fault per file added since the last finish(), in the order added (none: on the disk).
  std::vector<FileFault> finish();

 private:
  struct Pending;
  void settle();

  FileCloser closer_;
  Leftovers leftovers_;
  std::shared_ptr<ChangeWatch> watch_;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::vector<FileFault> results_;
  std::int64_t new_bytes_ = 0, largest_ = 0, room_ = -1;
  bool shares_blocks_ = false;
};

// A batch of one.
FileFault write_durably(const char* path, const PlanChange& plan);

}  // namespace platform
