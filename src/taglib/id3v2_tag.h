#pragma once
// An ID3v2.3 tag around rendered frames, and how much room a new tag gets.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace taglib {

// The size of a tag that must be written anew (the file has none, or the frames outgrow it):
// the frames, at least 2 KiB of padding, rounded up to whole 4 KiB.
//
// 2 KiB holds all six frames of ours at their largest (a full field becomes under 300 bytes
// of UTF-16 frame, all six under 1.4 KiB), so a second write of the same album, a corrected
// title or a field filled in, always fits in place. Whole 4 KiB make the in-place rewrite
// whole pages and keep a small tag (about 300 bytes of frames) at 4 KiB.
std::size_t new_tag_size(std::size_t frames_size);

// The tag: header, frames, and zero padding up to total_size bytes. nullopt when the frames
// do not fit or the size is beyond what an ID3v2 header can state.
std::optional<std::string> render_id3v2_tag(std::string_view frames, std::size_t total_size);

}  // namespace taglib
