#pragma once
// The four operations of the tag library, and the seam through which the window reaches them.

#include "platform/file_fault.h"
#include "tags/tag_info.h"

namespace tags {

// Prepares the library; call once before the others. Result not meaningful.
int tag_lib_init();
// Fills info->genre_name with the name of info->genre_number (empty when it has none).
int tag_lib_genre_name(TagInfo* info);
// Writes the record's tag into the MP3 file at path (the file system's encoding):
// ID3v1.1 when write_v1 is set, ID3v2.3 when write_v2 is set. 0 on failure, the file untouched.
int tag_lib_write(const char* path, const TagInfo* info, int write_v1, int write_v2);
// Releases what init took.
int tag_lib_release();

// The write of tag_lib_write with its reason: none when the tag was written, otherwise why not,
// the file untouched.
platform::FileFault write_tag(const char* path, const TagInfo* info, int write_v1, int write_v2);

// What one write through the seam gave: the library's result (0 failure, any other value
// success) and, with 0, why. A failure always has a reason; the real library never gives 0
// without one, and neither may a test's.
struct WriteResult {
  int code = 0;
  platform::FileFault fault = platform::FileFault::none;
  bool written() const { return code != 0; }
};

// What the window calls; tests substitute their own to count calls or fail a write.
class TagLibrary {
 public:
  virtual ~TagLibrary() = default;
  virtual int init() { return tag_lib_init(); }
  virtual int genre_name(TagInfo* info) { return tag_lib_genre_name(info); }
  virtual WriteResult write(const char* path, const TagInfo* info, int write_v1, int write_v2) {
    const platform::FileFault fault = write_tag(path, info, write_v1, write_v2);
    return {fault == platform::FileFault::none ? 1 : 0, fault};
  }
  virtual int release() { return tag_lib_release(); }
};

// The real library, shared by every window.
TagLibrary& default_tag_library();

}  // namespace tags
