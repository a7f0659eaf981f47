#include "tags/tag_lib.h"

#include <taglib/id3v1genres.h>
#include <taglib/id3v2tag.h>
#include <taglib/tstring.h>

#include <cstring>
#include <optional>
#include <string>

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

FileFault write_tag(const char* path, const TagInfo* info, int write_v1, int write_v2) {
  // Nothing to write is the caller's mistake; the file is left alone.
  if (info == nullptr) return FileFault::io_error;
  platform::TargetFile target;
  if (const FileFault fault = platform::open_target(path, target); fault != FileFault::none) return fault;
  // Begun before the tag is read: from here on, another program's write into the file is heard
  // even where time stamps are too coarse to show it. Nothing is made until prepare().
  platform::Replacement replacement(target);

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
  platform::NewContent content;
  content.head = head;
  content.keep_begin = layout->kept_begin();
  content.keep_end = write_v1 ? layout->kept_end() : layout->size;
  content.tail = tail;
  FileFault fault = replacement.prepare(content);
  if (fault == FileFault::none) fault = replacement.commit();
  return fault;
}

int tag_lib_release() { return 1; }

TagLibrary& default_tag_library() {
  static TagLibrary library;
  return library;
}

}  // namespace tags
