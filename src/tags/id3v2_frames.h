#pragma once
// The frames of the ID3v2.3 tag for a record.

#include <taglib/id3v2tag.h>

#include <string>

#include "tags/tag_info.h"

namespace tags {

// The record's fields as ID3v2.3 frames in UTF-16 (TIT2, TPE1, TALB, TRCK, TYER, COMM, TCON;
// TRCK is the number of a comment "Track<n>" and stands only with one; the genre is
// genre_name, or the standard name of genre_number when genre_name is empty),
// followed by every other frame of existing (may be nullptr), rendered as ID3v2.3.
// An empty field gives no frame, and removes the file's frame of that kind.
// existing loses the frames the record replaces.
std::string render_id3v2_frames(const TagInfo& info, TagLib::ID3v2::Tag* existing);

}  // namespace tags
