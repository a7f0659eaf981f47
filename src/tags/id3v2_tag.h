#pragma once
// An ID3v2.3 tag around rendered frames, and how much room a new tag gets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tags {

// The size of a tag that must be written anew (the file has none, or the frames outgrow it):
// the frames and at least 2 KiB of padding, then as much more padding (less than one block)
// as puts the audio behind the tag at the offset within a block of block_size bytes where it
// stood in the old file (audio_offset, the old tag's size).
//
// 2 KiB holds all six frames of ours at their largest (a full field becomes under 300 bytes
// of UTF-16 frame, all six under 1.4 KiB), so a second write of the same album, a corrected
// title or a field filled in, always fits in place; the extra padding only adds to that room.
// The audio at the same offset within a block lets a file system that shares blocks (btrfs,
// XFS with reflink) give the new file the old one's blocks instead of a copy. A file without
// a tag (audio at 0) gets whole blocks, which makes the in-place rewrite whole pages and keeps
// a small tag (about 300 bytes of frames) at 4 KiB.
std::size_t new_tag_size(std::size_t frames_size, std::int64_t audio_offset = 0, std::size_t block_size = 4096);

// The tag: header, frames, and zero padding up to total_size bytes. nullopt when the frames
// do not fit or the size is beyond what an ID3v2 header can state.
std::optional<std::string> render_id3v2_tag(std::string_view frames, std::size_t total_size);

}  // namespace tags
