#include "tags/tag_lib.h"

#include <taglib/id3v1genres.h>
#include <taglib/id3v2tag.h>
#include <taglib/tstring.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <optional>
#include <string>

#include "platform/file_closer.h"
#include "platform/file_fault.h"
#include "platform/in_place_writer.h"
#include "platform/replacement_writer.h"
#include "platform/target_file.h"
#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "tags/id3v1_block.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_tag.h"
#include "tags/mp3_file.h"
#include "tags/record_conventions.h"

namespace tags {
namespace {

using platform::FileFault;

}  // namespace

int tag_lib_init() { return 1; }

// TagLib's list, as players built on it show it: 146 is "Jpop". 192-255 have no name.
int tag_lib_genre_name(TagInfo* info) {
  info->genre_name[0] = '\0';
  if (!is_genre_number(info->genre_number)) return 0;
  const TagLib::String name = TagLib::ID3v1::genre(info->genre_number);
  if (name.isEmpty()) return 1;
  const auto sjis = sjis::from_utf8(name.to8Bit(true)).value_or(std::string());
  const std::size_t len = sjis::fit_length(sjis, sizeof info->genre_name - 1);
  std::memcpy(info->genre_name, sjis.data(), len);
  info->genre_name[len] = '\0';
  return 1;
}

int tag_lib_write(const char* path, const TagInfo* info, int write_v1, int write_v2) {
  return write_tag(path, info, write_v1, write_v2) == FileFault::none ? 1 : 0;
}

namespace {

// One file's write up to the flush: the tag written in place, or the new file prepared beside
// the old one. Held at a fixed address: the replacement refers to the target.
struct PendingWrite {
  platform::TargetFile target;
  std::unique_ptr<platform::Replacement> replacement;  // null: written in place
  FileFault fault = FileFault::none;
  int code = 0;
};

// Everything of a write that needs no flush. leftovers and watch are the batch's, or null for
// a write on its own; before_new_file, when given, is told the size of a new file about to be
// written.
FileFault prepare_write(const char* path, const TagInfo* info, int write_v1, int write_v2, PendingWrite& pending,
                        platform::Leftovers* leftovers, std::shared_ptr<platform::ChangeWatch> watch,
                        const std::function<void(std::int64_t)>& before_new_file = {}) {
  // Nothing to write is the caller's mistake; the file is left alone.
  if (info == nullptr) return FileFault::io_error;
  platform::TargetFile& target = pending.target;
  if (const FileFault fault = platform::open_target(path, target, leftovers); fault != FileFault::none) return fault;

  Mp3File mp3(target.file.get(), target.stamp.size);
  const std::optional<Mp3Layout> layout = mp3.layout();
  if (mp3.read_failed()) return FileFault::io_error;
  if (!layout) return FileFault::not_mpeg;

  // The new ID3v2 region: empty leaves the old one (or none) as it is.
  std::string head;
  bool fits = true;
  if (write_v2) {
    const std::string frames = render_id3v2_frames(*info, mp3.id3v2_tag());
    const std::size_t old_size = static_cast<std::size_t>(layout->id3v2_size);
    std::optional<std::string> tag;
    if (old_size > 0) tag = render_id3v2_tag(frames, old_size);  // nullopt when it does not fit
    if (!tag && (old_size > 0 || !frames.empty())) {
      fits = false;
      tag = render_id3v2_tag(frames, new_tag_size(frames.size(), layout->kept_begin(),
                                                  static_cast<std::size_t>(target.block_size)));
      if (!tag) return FileFault::tag_too_large;
    }
    if (tag) head = std::move(*tag);
  }
  // TagLib reads the tag lazily in places: an error it met on the way counts too.
  if (mp3.read_failed()) return FileFault::io_error;
  const std::string tail = write_v1 ? render_id3v1(*info) : std::string();

  if (fits) {
    const std::int64_t tail_offset = layout->has_id3v1 ? layout->size - 128 : layout->size;
    const FileFault fault = platform::rewrite_regions_in_place(target.file.get(), layout->size, head, tail_offset, tail);
    if (fault != FileFault::none) return fault;
    // Written through our handle: if another program put a file at the name meanwhile, ours went
    // into the one it took away, and the file the user sees has no tag.
    return platform::still_named(target) ? FileFault::none : FileFault::replaced;
  }
  // A new file renamed over this name would leave the other names with the old file.
  if (target.stamp.links > 1) return FileFault::hard_linked;
  // From here on, another program's write into the file is heard even where time stamps are too
  // coarse to show it. Set only for a new file, which is the only one that asks: set before the
  // tag was read, for every file, it cost 3 to 5 % of writing an album whose tags fit (btrfs,
  // XFS). What was done between our read and now is looked for instead: bytes written in the
  // audio are copied from here on and stay, but the tags' bytes, owner and mode came from the read.
  auto replacement = std::make_unique<platform::Replacement>(target, std::move(watch));
  if (const FileFault fault = platform::check_owner_and_mode(target); fault != FileFault::none) return fault;
  if (!mp3.tags_unchanged(*layout)) return mp3.read_failed() ? FileFault::io_error : FileFault::changed;
  platform::NewContent content;
  content.head = head;
  content.keep_begin = layout->kept_begin();
  content.keep_end = write_v1 ? layout->kept_end() : layout->size;
  content.tail = tail;
  if (before_new_file)
    before_new_file(static_cast<std::int64_t>(head.size() + tail.size()) + content.keep_end - content.keep_begin);
  if (const FileFault fault = replacement->prepare(content); fault != FileFault::none) return fault;
  pending.replacement = std::move(replacement);
  return FileFault::none;
}

// At most this many files wait for one flush: each holds its own file and its new file open
// (about 200 descriptors of the usual 1024), and a series has at most 99.
constexpr std::size_t most_files = 100;

class DurableGroup : public WriteGroup {
 public:
  FileFault add(const char* path, const TagInfo* info, int write_v1, int write_v2) override {
    auto pending = std::make_unique<PendingWrite>();
    // A new file that would not fit the room left waits for the files before it to be flushed
    // and swapped (their results kept for finish()): on a nearly full disk, one at a time.
    const auto make_room = [this, &pending](std::int64_t size) {
      const std::int64_t expected = shares_blocks_ ? largest_ : size;
      if (new_bytes_ > 0 && new_bytes_ + expected > room_) settle();
      if (room_ < 0) room_ = platform::room_for_new_files(pending->target.file.get());
    };
    pending->fault = prepare_write(path, info, write_v1, write_v2, *pending, &leftovers_, watch_, make_room);
    if (pending->fault != FileFault::none) {
      pending->replacement.reset();
      pending->target.file.reset();
    } else if (pending->replacement) {
      const std::int64_t bytes = pending->replacement->new_bytes();
      // Where the audio was shared, not copied, later files will share theirs too.
      shares_blocks_ = bytes < pending->target.stamp.size / 2;
      new_bytes_ += bytes;
      largest_ = std::max(largest_, bytes);
    }
    const FileFault fault = pending->fault;
    pending_.push_back(std::move(pending));
    return fault;
  }

  bool full() const override {
    if (pending_.size() >= most_files) return true;
    // Another file as large as the largest so far would not fit the room.
    return new_bytes_ > 0 && new_bytes_ + largest_ > room_;
  }

  std::vector<WriteResult> finish() override {
    settle();
    return std::exchange(results_, {});
  }

 private:
  // One flush for every file waiting, then the swaps in order, then one flush of each folder.
  void settle() {
    std::vector<platform::NativeFile> files;
    std::vector<std::uint64_t> devices;  // a new file is beside its old one
    std::vector<std::size_t> flushed;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const PendingWrite& pending = *pending_[i];
      if (pending.fault != FileFault::none) continue;
      files.push_back(pending.replacement ? pending.replacement->new_file() : pending.target.file.get());
      devices.push_back(pending.target.stamp.device);
      flushed.push_back(i);
    }
    const std::vector<FileFault> faults = platform::flush_together(files, devices);
    std::vector<std::string> swapped_names;
    std::vector<std::size_t> swapped;
    for (std::size_t k = 0; k < flushed.size(); ++k) {
      PendingWrite& pending = *pending_[flushed[k]];
      pending.fault = faults[k];
      if (pending.replacement) {
        if (pending.fault == FileFault::none) {
          pending.fault = pending.replacement->swap();
        } else {
          pending.replacement->abandon();
        }
        if (pending.fault == FileFault::none) {
          swapped_names.push_back(pending.target.own_path);
          swapped.push_back(flushed[k]);
        }
      }
      // The file is let go at once: another write of it waits no longer than it must. A
      // replaced file is closed beside the next swaps (freeing its blocks takes a while).
      const bool replaced = pending.replacement && pending.fault == FileFault::none;
      pending.replacement.reset();
      if (replaced) {
        closer_.close_later(std::move(pending.target.file));
      } else {
        pending.target.file.reset();
      }
    }
    const std::vector<FileFault> folders = platform::flush_folders(swapped_names);
    for (std::size_t k = 0; k < swapped.size(); ++k) pending_[swapped[k]]->fault = folders[k];
    // The next group counts on the room the replaced files leave.
    closer_.wait();
    for (const auto& pending : pending_) results_.push_back({pending->fault == FileFault::none ? 1 : 0, pending->fault});
    pending_.clear();
    new_bytes_ = largest_ = 0;
    room_ = -1;
  }

  platform::FileCloser closer_;
  platform::Leftovers leftovers_;
  std::shared_ptr<platform::ChangeWatch> watch_ = platform::make_change_watch();
  std::vector<std::unique_ptr<PendingWrite>> pending_;
  std::vector<WriteResult> results_;
  std::int64_t new_bytes_ = 0, largest_ = 0, room_ = -1;
  bool shares_blocks_ = false;
};

}  // namespace

FileFault write_tag(const char* path, const TagInfo* info, int write_v1, int write_v2) {
  PendingWrite pending;
  const FileFault fault = prepare_write(path, info, write_v1, write_v2, pending, nullptr, nullptr);
  if (fault != FileFault::none || !pending.replacement) return fault;
  return pending.replacement->commit();
}

std::unique_ptr<WriteGroup> begin_write_group() { return std::make_unique<DurableGroup>(); }

int tag_lib_release() { return 1; }

TagLibrary& default_tag_library() {
  static TagLibrary library;
  return library;
}

}  // namespace tags
