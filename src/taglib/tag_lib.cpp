#include "taglib/tag_lib.h"

#include <taglib/id3v1genres.h>

#include <cstring>
#include <optional>
#include <string>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "taglib/id3v1_block.h"
#include "taglib/id3v2_frames.h"
#include "taglib/id3v2_tag.h"
#include "taglib/in_place_writer.h"
#include "taglib/mp3_file.h"
#include "taglib/replacement_writer.h"
#include "taglib/target_file.h"
#include "taglib/temp_name.h"

namespace taglib {

int tag_lib_init() { return 1; }

// TagLib's list, as players built on it show it: 146 is "Jpop". 192-255 have no name.
int tag_lib_genre_name(TagInfo* info) {
  info->genre_name[0] = '\0';
  if (info->genre_number < 0 || info->genre_number > 255) return 0;
  const TagLib::String name = TagLib::ID3v1::genre(info->genre_number);
  if (name.isEmpty()) return 1;
  const auto sjis = sjis::from_utf8(name.to8Bit(true)).value_or(std::string());
  const std::size_t len = sjis::fit_length(sjis, sizeof info->genre_name - 1);
  std::memcpy(info->genre_name, sjis.data(), len);
  info->genre_name[len] = '\0';
  return 1;
}

int tag_lib_write(const char* path, const TagInfo* info, int write_v1, int write_v2) {
  if (info == nullptr) return 0;
  const std::optional<TargetFile> target = open_target(path);
  if (!target) return 0;
  // A link is resolved (and checked against the opened file) now; a plain name was checked
  // when it was opened, and is looked at again only before a new file replaces it.
  const std::optional<std::string> own_path = target->is_link ? real_path(*target) : target->path;
  if (!own_path) return 0;
  remove_stale_temp(*own_path);

  Mp3File mp3(target->fd.get(), target->status.st_size);
  const std::optional<Mp3Layout> layout = mp3.layout();
  if (!layout) return 0;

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
      tag = render_id3v2_tag(frames, new_tag_size(frames.size()));
      if (!tag) return 0;
    }
    if (tag) head = std::move(*tag);
  }
  const std::string tail = write_v1 ? render_id3v1(*info) : std::string();

  if (fits) {
    const std::int64_t tail_offset = layout->has_id3v1 ? layout->size - 128 : layout->size;
    return rewrite_in_place(target->fd.get(), layout->size, head, tail_offset, tail) ? 1 : 0;
  }
  // A new file renamed over this name would leave the other names with the old file.
  if (target->status.st_nlink > 1) return 0;
  const std::optional<std::string> replaced_path = real_path(*target);
  if (!replaced_path) return 0;
  Replacement replacement(*target, *replaced_path);
  NewContent content;
  content.head = head;
  content.keep_begin = layout->kept_begin();
  content.keep_end = write_v1 ? layout->kept_end() : layout->size;
  content.tail = tail;
  return replacement.prepare(content) && replacement.commit() ? 1 : 0;
}

int tag_lib_release() { return 1; }

TagLibrary& default_tag_library() {
  static TagLibrary library;
  return library;
}

}  // namespace taglib
