#pragma once
// The four operations of the tag library, and the seam through which the window reaches them.

#include <memory>
#include <vector>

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

// The write of tag_lib_write with its reason: none when the tag is on the disk, otherwise why
// not, the file untouched. A batch of one (platform/durable_batch.h).
platform::FileFault write_tag(const char* path, const TagInfo* info, int write_v1, int write_v2);

// Tag writes of many files that reach the disk together, through platform::DurableBatch, whose
// promise each file has: one flush for a whole album where one flush per file cost most of the
// time. Each file stays held against our other writes of it from add() until finish().
class WriteGroup {
 public:
  virtual ~WriteGroup() = default;
  // Reads the file and writes its new tag without waiting for the disk. none, or why the
  // file failed already (nothing of it changed); finish() reports it again in its place.
  // full: the whole texts the ID3v2 tag takes in place of the record's fields.
  virtual platform::FileFault add(const char* path, const TagInfo* info, int write_v1, int write_v2,
                                  const FullTexts& full = {}) = 0;
  // Whether the files added since the last finish() are as many as one flush should take
  // (open files, free space): the caller calls finish() before the next add().
  virtual bool full() const = 0;
  // Flushes once, then puts each new file in place of its old one: one fault per file added
  // since the last finish(), in the order added, none where the tag is on the disk. A failure
  // always has a reason; a file that failed is untouched, or, written in place, holds its new
  // tag but may not be on disk.
  virtual std::vector<platform::FileFault> finish() = 0;
};

// The real WriteGroup.
std::unique_ptr<WriteGroup> begin_write_group();

// What the window calls; tests substitute their own to count calls or fail a write. A double's
// group keeps the real one's contract: a failure always has a reason.
class TagLibrary {
 public:
  virtual ~TagLibrary() = default;
  virtual int init() { return tag_lib_init(); }
  virtual int genre_name(TagInfo* info) { return tag_lib_genre_name(info); }
  // For a run of writes that share one flush.
  virtual std::unique_ptr<WriteGroup> begin_group() { return begin_write_group(); }
  virtual int release() { return tag_lib_release(); }
};

// The real library, shared by every window.
TagLibrary& default_tag_library();

}  // namespace tags
