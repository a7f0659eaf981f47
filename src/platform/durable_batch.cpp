#include "platform/durable_batch.h"

#include <algorithm>
#include <utility>

#include "platform/flush.h"
#include "platform/in_place_writer.h"

namespace platform {

// One file's write up to the flush: rewritten in place, or its new file prepared beside it.
// Held at a fixed address: the replacement refers to the target.
struct DurableBatch::Pending {
  TargetFile target;
  std::unique_ptr<Replacement> replacement;  // null: written in place
  FileFault fault = FileFault::none;
};

namespace {

// At most this many files wait for one flush: each holds its own file and its new file open
// (about 200 descriptors of the usual 1024), and a series has at most 99.
constexpr std::size_t most_files = 100;

// Everything of one file's write that needs no flush. before_new_file is told the size of a
// new file about to be written.
FileFault prepare(const char* path, const PlanChange& plan, TargetFile& target,
                  std::unique_ptr<Replacement>& replacement, Leftovers* leftovers,
                  std::shared_ptr<ChangeWatch> watch, const std::function<void(std::int64_t)>& before_new_file) {
  if (const FileFault fault = open_target(path, target, leftovers); fault != FileFault::none) return fault;
  FileChange change;
  if (const FileFault fault = plan(target, change); fault != FileFault::none) return fault;

  if (change.in_place) {
    const FileFault fault =
        rewrite_regions_in_place(target.file.get(), target.stamp.size, change.head, change.tail_offset, change.tail);
    if (fault != FileFault::none) return fault;
    // Written through our handle: if another program put a file at the name meanwhile, ours went
    // into the one it took away, and the file the user sees is not the one we wrote.
    return still_named(target) ? FileFault::none : FileFault::replaced;
  }
  // A new file renamed over this name would leave the other names with the old file.
  if (target.stamp.links > 1) return FileFault::hard_linked;
  // From here on, another program's write into the file is heard even where time stamps are too
  // coarse to show it. Set only for a new file, which is the only one that asks; what was done
  // between the plan's reading and now is looked for instead: bytes written into the kept range
  // are copied from here on and stay, but the rest came from that reading, and so did the owner
  // and mode.
  auto made = std::make_unique<Replacement>(target, std::move(watch));
  if (const FileFault fault = check_owner_and_mode(target); fault != FileFault::none) return fault;
  if (change.still_as_read) {
    if (const FileFault fault = change.still_as_read(); fault != FileFault::none) return fault;
  }
  NewContent content;
  content.head = change.head;
  content.keep_begin = change.keep_begin;
  content.keep_end = change.keep_end;
  content.tail = change.tail;
  if (before_new_file)
    before_new_file(static_cast<std::int64_t>(change.head.size() + change.tail.size()) + change.keep_end -
                    change.keep_begin);
  if (const FileFault fault = made->prepare(content); fault != FileFault::none) return fault;
  replacement = std::move(made);
  return FileFault::none;
}

}  // namespace

DurableBatch::DurableBatch() : watch_(make_change_watch()) {}

DurableBatch::~DurableBatch() = default;

FileFault DurableBatch::add(const char* path, const PlanChange& plan) {
  auto pending = std::make_unique<Pending>();
  // A new file that would not fit the room left waits for the files before it to be flushed and
  // installed (their results kept for finish()): on a nearly full disk, one at a time.
  const auto make_room = [this, &pending](std::int64_t size) {
    const std::int64_t expected = shares_blocks_ ? largest_ : size;
    if (new_bytes_ > 0 && new_bytes_ + expected > room_) settle();
    if (room_ < 0) room_ = room_for_new_files(pending->target.file.get());
  };
  pending->fault = prepare(path, plan, pending->target, pending->replacement, &leftovers_, watch_, make_room);
  if (pending->fault != FileFault::none) {
    pending->replacement.reset();
    pending->target.file.reset();
  } else if (pending->replacement) {
    const std::int64_t bytes = pending->replacement->new_bytes();
    // Where the kept range was shared, not copied, later files will share theirs too.
    shares_blocks_ = bytes < pending->target.stamp.size / 2;
    new_bytes_ += bytes;
    largest_ = std::max(largest_, bytes);
  }
  const FileFault fault = pending->fault;
  pending_.push_back(std::move(pending));
  return fault;
}

bool DurableBatch::full() const {
  if (pending_.size() >= most_files) return true;
  // Another file as large as the largest so far would not fit the room.
  return new_bytes_ > 0 && new_bytes_ + largest_ > room_;
}

std::vector<FileFault> DurableBatch::finish() {
  settle();
  return std::exchange(results_, {});
}

// One flush for every file waiting, then each new file put in place, in order, then one flush
// of each folder.
void DurableBatch::settle() {
  std::vector<NativeFile> files;
  std::vector<std::uint64_t> devices;  // a new file is beside its old one
  std::vector<std::size_t> flushed;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& pending = *pending_[i];
    if (pending.fault != FileFault::none) continue;
    files.push_back(pending.replacement ? pending.replacement->new_file() : pending.target.file.get());
    devices.push_back(pending.target.stamp.device);
    flushed.push_back(i);
  }
  const std::vector<FileFault> faults = flush_together(files, devices);
  std::vector<std::string> installed_names;
  std::vector<std::size_t> installed;
  for (std::size_t k = 0; k < flushed.size(); ++k) {
    Pending& pending = *pending_[flushed[k]];
    pending.fault = faults[k];
    if (pending.replacement) {
      if (pending.fault == FileFault::none) {
        pending.fault = pending.replacement->install();
      } else {
        pending.replacement->abandon();
      }
      if (pending.fault == FileFault::none) {
        installed_names.push_back(pending.target.own_path);
        installed.push_back(flushed[k]);
      }
    }
    // The file is let go at once: another write of it waits no longer than it must. A replaced
    // file is closed beside the next installs (freeing its blocks takes a while).
    const bool replaced = pending.replacement && pending.fault == FileFault::none;
    pending.replacement.reset();
    if (replaced) {
      closer_.close_later(std::move(pending.target.file));
    } else {
      pending.target.file.reset();
    }
  }
  const std::vector<FileFault> folders = flush_folders(installed_names);
  for (std::size_t k = 0; k < installed.size(); ++k) pending_[installed[k]]->fault = folders[k];
  // The next files count on the room the replaced files leave.
  closer_.wait();
  for (const auto& pending : pending_) results_.push_back(pending->fault);
  pending_.clear();
  new_bytes_ = largest_ = 0;
  room_ = -1;
}

FileFault write_durably(const char* path, const PlanChange& plan) {
  DurableBatch batch;
  const FileFault early = batch.add(path, plan);
  const std::vector<FileFault> faults = batch.finish();
  if (early != FileFault::none) return early;
  return faults.empty() ? FileFault::io_error : faults.front();
}

}  // namespace platform
