#pragma once
// The four operations of the tag library, and the seam through which the window reaches them.

#include <string>

#include "taglib/tag_info.h"

namespace taglib {

// Prepares the library; call once before the others. Result not meaningful.
int tag_lib_init();
// Fills info->genre_name with the name of info->genre_number (empty when it has none).
int tag_lib_genre_name(TagInfo* info);
// Writes the record's tag into the MP3 file at path (the file system's encoding):
// ID3v1.1 when write_v1 is set, ID3v2.3 when write_v2 is set. 0 on failure, the file untouched.
int tag_lib_write(const char* path, const TagInfo* info, int write_v1, int write_v2);
// Releases what init took.
int tag_lib_release();
// Why the last tag_lib_write of this thread gave 0, in a few English words ("not an MPEG file",
// "the disk is full" ...); "" after a write that succeeded.
const char* tag_lib_last_failure();

// What the window calls; tests substitute their own to count calls or fail a write.
class TagLibrary {
 public:
  virtual ~TagLibrary() = default;
  virtual int init() { return tag_lib_init(); }
  virtual int genre_name(TagInfo* info) { return tag_lib_genre_name(info); }
  virtual int write(const char* path, const TagInfo* info, int write_v1, int write_v2) {
    return tag_lib_write(path, info, write_v1, write_v2);
  }
  virtual int release() { return tag_lib_release(); }
  virtual std::string last_failure() { return tag_lib_last_failure(); }
};

// The real library, shared by every window.
TagLibrary& default_tag_library();

}  // namespace taglib
