#pragma once
// Writing a new file from the old one's bytes, sharing the old file's blocks where the file
// system can (POSIX).

#include <cstdint>
#include <string_view>

namespace platform {

struct NewContent;  // platform/replacement_writer.h

// Writes content into out (empty) from in: content.head, the bytes [keep_begin, keep_end) of
// in, then content.tail. Where the file system can (btrfs, XFS with reflink), the whole blocks
// of in are shared with out instead of copied: no audio read or written, no space taken for
// it. Sharing needs the bytes at the same offset within a block in both files; the pieces
// before the first and after the last whole block are read (they are in the page cache: the
// tag was just read there) and written with the head and the tail, one write each. Copying
// them in the kernel would share the old file's last partial block too, and the tail written
// into it would then wait for that block to be read from the disk. Wherever sharing is
// refused (ext4, tmpfs, another file system, an old kernel), everything is copied.
// shared_bytes receives how many bytes were shared; false (errno set) on any failure.
bool write_sharing_blocks(int in, const NewContent& content, int out, std::int64_t block, std::int64_t& shared_bytes);

}  // namespace platform
