#include "taglib/tag_lib.h"

#include <taglib/id3v1genres.h>

#include <cstring>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"

namespace taglib {

int tag_lib_init() { return 1; }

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

int tag_lib_write(const char*, const TagInfo*, int, int) { return 0; }  // placeholder

int tag_lib_release() { return 1; }

TagLibrary& default_tag_library() {
  static TagLibrary library;
  return library;
}

}  // namespace taglib
