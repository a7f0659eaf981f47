#pragma once
// The frames of the ID3v2.3 tag for a record.

#include <taglib/id3v2tag.h>

#include <string>
#include <vector>

#include "tags/tag_info.h"

namespace tags {

// The record's fields as ID3v2.3 frames in UTF-16 (TIT2, TPE1, TALB, TRCK, TYER, COMM, TCON;
// TRCK is the number of a comment "Track<n>" and stands only with one; the genre is
// genre_name, or the standard name of genre_number when genre_name is empty),
// followed by every other frame of existing (may be nullptr): those of a 2.3 tag as they were
// read (frames_read: each frame's bytes, in the order of existing->frameList(), from
// Mp3File::id3v2_frames_read), those of other versions rendered as ID3v2.3.
// An empty field gives no frame, and removes the file's frame of that kind.
// existing may lose the frames the record replaces.
// A text of full stands in place of the record's field.
std::string render_id3v2_frames(const TagInfo& info, const FullTexts& full, TagLib::ID3v2::Tag* existing,
                                const std::vector<std::string>& frames_read);

// Whether render_id3v2_frames can keep every frame of tag (may be nullptr) that the record does
// not replace.
bool frames_can_be_kept(const TagLib::ID3v2::Tag* tag);

}  // namespace tags
