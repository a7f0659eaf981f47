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

#include "platform/durable_batch.h"
#include "platform/file_fault.h"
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

// The change a record makes to a file: the new tag regions, in place where the new ID3v2 tag
// fits the old one's room, else a new file around the file's audio.
platform::PlanChange plan_tag_write(const TagInfo& info, int write_v1, int write_v2, const FullTexts& full = {}) {
  return [&info, write_v1, write_v2, &full](const platform::TargetFile& target, platform::FileChange& change) {
    // The reader outlives the plan: a new file asks it once more whether the tags are as read.
    auto mp3 = std::make_shared<Mp3File>(target.file.get(), target.stamp.size);
    const std::optional<Mp3Layout> layout = mp3->layout();
    if (mp3->read_failed()) return FileFault::io_error;
    if (!layout) return FileFault::not_mpeg;
    // Never a tag rewritten from less than it held.
    std::optional<std::vector<std::string>> frames_read;
    if (write_v2) {
      frames_read = mp3->id3v2_frames_read();
      if (!frames_read || !frames_can_be_kept(mp3->id3v2_tag()))
        return mp3->read_failed() ? FileFault::io_error : FileFault::tag_unreadable;
    }

    // The new ID3v2 region: empty leaves the old one (or none) as it is.
    std::string head;
    bool fits = true;
    if (write_v2) {
      const std::string frames = render_id3v2_frames(info, full, mp3->id3v2_tag(), *frames_read);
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
    if (mp3->read_failed()) return FileFault::io_error;
    change.in_place = fits;
    change.head = std::move(head);
    change.tail = write_v1 ? render_id3v1(info, full) : std::string();
    if (fits) {
      change.tail_offset = layout->has_id3v1 ? layout->size - 128 : layout->size;
      return FileFault::none;
    }
    change.keep_begin = layout->kept_begin();
    change.keep_end = write_v1 ? layout->kept_end() : layout->size;
    change.still_as_read = [mp3, layout = *layout] {
      if (mp3->tags_unchanged(layout)) return FileFault::none;
      return mp3->read_failed() ? FileFault::io_error : FileFault::changed;
    };
    return FileFault::none;
  };
}

// Nothing to write is the caller's mistake; the file is left alone.
platform::PlanChange refuse_no_record() {
  return [](const platform::TargetFile&, platform::FileChange&) { return FileFault::io_error; };
}

class DurableGroup : public WriteGroup {
 public:
  FileFault add(const char* path, const TagInfo* info, int write_v1, int write_v2, const FullTexts& texts) override {
    return batch_.add(path, info ? plan_tag_write(*info, write_v1, write_v2, texts) : refuse_no_record());
  }
  bool full() const override { return batch_.full(); }
  std::vector<FileFault> finish() override { return batch_.finish(); }

 private:
  platform::DurableBatch batch_;
};

}  // namespace

FileFault write_tag(const char* path, const TagInfo* info, int write_v1, int write_v2) {
  return platform::write_durably(path, info ? plan_tag_write(*info, write_v1, write_v2) : refuse_no_record());
}

std::unique_ptr<WriteGroup> begin_write_group() { return std::make_unique<DurableGroup>(); }

int tag_lib_release() { return 1; }

TagLibrary& default_tag_library() {
  static TagLibrary library;
  return library;
}

}  // namespace tags
