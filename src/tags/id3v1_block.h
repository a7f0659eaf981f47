#pragma once
// The 128-byte ID3v1.1 tag for a record.

#include <string>

#include "tags/tag_info.h"

namespace tags {

// The record's Shift-JIS bytes as they stand (Japanese players read ID3v1 so), each text
// cut to its field on a character boundary; the genre byte from genre_number (255, "none",
// outside 0-255); the track byte from a comment of the form "Track<n>".
std::string render_id3v1(const TagInfo& info);

}  // namespace tags
