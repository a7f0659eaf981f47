#include "tags/id3v2_frames.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sjis/encoding.h"
#include "tags/record_conventions.h"
#include "tags/record_text.h"

namespace tags {
namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Tag text is shown, not compared: a byte with no Unicode form becomes U+FFFD rather than
// costing the whole tag. Code page 932 keeps every byte below 0x80 as the same character,
// and most fields ("Track01", the year, most genres) are only such bytes: they skip the
// converter, whose set-up costs more than the rest of a field's frame.
TagLib::String unicode(std::string_view sjis_text) {
  if (is_ascii(sjis_text)) return TagLib::String(std::string(sjis_text), TagLib::String::Latin1);
  return TagLib::String(sjis::to_utf8_lossy(sjis_text), TagLib::String::UTF8);
}

// A frame that renders itself as ID3v2.3: TagLib only lets a tag set a frame's version,
// and new frames default to 2.4, whose sizes are synchsafe.
template <typename Frame>
class V23Frame : public Frame {
 public:
  using Frame::Frame;
  void append_to(std::string& out) {
    this->header()->setVersion(3);
    const TagLib::ByteVector data = this->render();
    out.append(data.data(), data.size());
  }
};

void append_text_frame(std::string& out, const char* id, const TagLib::String& text,
                       TagLib::String::Type encoding = TagLib::String::UTF16) {
  if (text.isEmpty()) return;
  V23Frame<TagLib::ID3v2::TextIdentificationFrame> frame(id, encoding);
  frame.setText(text);
  frame.append_to(out);
}

// A frame that is the same in every file of an album (artist, album, year, genre), rendered
// once a thread and copied after: TagLib builds a frame from many small pieces, which cost
// more than the rest of a file's tag. key names the frame's text; text() gives it.
template <typename Text>
void append_album_frame(std::string& out, const char* id, std::string_view key, Text text) {
  thread_local std::map<std::string, std::string, std::less<>> rendered;
  std::string name = std::string(id) + '\0' + std::string(key);
  auto at = rendered.find(name);
  if (at == rendered.end()) {
    if (rendered.size() >= 16) rendered.clear();
    std::string frame;
    append_text_frame(frame, id, text());
    at = rendered.emplace(std::move(name), std::move(frame)).first;
  }
  out += at->second;
}

// The comment without a description is "the" comment of a file; described ones (players'
// private data) are left alone.
bool is_plain_comment(const TagLib::ID3v2::Frame* frame) {
  const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
  return comment != nullptr && comment->description().isEmpty();
}

void remove_replaced_frames(TagLib::ID3v2::Tag& tag, bool track) {
  // TagLib reads a 2.3 TYER as TDRC; both name the year.
  for (const char* id : {"TIT2", "TPE1", "TALB", "TYER", "TDRC", "TCON"}) tag.removeFrames(id);
  if (track) tag.removeFrames("TRCK");
  std::vector<TagLib::ID3v2::Frame*> comments;
  for (TagLib::ID3v2::Frame* frame : tag.frameList("COMM"))
    if (is_plain_comment(frame)) comments.push_back(frame);
  for (TagLib::ID3v2::Frame* frame : comments) tag.removeFrame(frame);
}

// The frames of a tag TagLib rendered, without its header and padding. TagLib's rendering
// turns 2.4 frames into 2.3 ones; the padding is ours to choose.
void append_rendered_frames(std::string& out, TagLib::ID3v2::Tag& tag) {
  const TagLib::ByteVector data = tag.render(TagLib::ID3v2::v3);
  // Tag and 2.3 frame headers are both 10 bytes; a frame's size is a big-endian number at 4.
  constexpr unsigned int header = 10;
  unsigned int pos = header;
  while (pos + header <= data.size() && data[pos] != '\0') {
    const unsigned int size = data.toUInt(pos + 4, true);
    if (size > data.size() - pos - header) break;
    const unsigned int length = header + size;
    out.append(data.data() + pos, length);
    pos += length;
  }
}

TagLib::String genre(const TagInfo& info) {
  const std::string_view name = field_text(info.genre_name);
  if (!name.empty()) return unicode(name);
  if (!is_genre_number(info.genre_number)) return TagLib::String();
  return TagLib::ID3v1::genre(info.genre_number);  // empty for numbers without a name
}

}  // namespace

std::string render_id3v2_frames(const TagInfo& info, TagLib::ID3v2::Tag* existing) {
  std::string out;
  append_text_frame(out, "TIT2", unicode(field_text(info.title)));
  const std::string_view artist = field_text(info.artist), album = field_text(info.album), year = field_text(info.year);
  append_album_frame(out, "TPE1", artist, [artist] { return unicode(artist); });
  append_album_frame(out, "TALB", album, [album] { return unicode(album); });
  // The tune's number in its series, as the ID3v1.1 track byte has it: players sort and show
  // an album by this frame, and one another tagger left would name another place.
  const unsigned int track = track_from_comment(field_text(info.comment));
  if (track != 0) append_text_frame(out, "TRCK", TagLib::String::number(static_cast<int>(track)), TagLib::String::Latin1);
  append_album_frame(out, "TYER", year, [year] { return unicode(year); });
  if (const std::string_view comment = field_text(info.comment); !comment.empty()) {
    V23Frame<TagLib::ID3v2::CommentsFrame> frame(TagLib::String::UTF16);
    // The write command's comment is "Track01" and so on: English, and "eng" is the language
    // that every player shows.
    frame.setLanguage("eng");
    frame.setText(unicode(comment));
    frame.append_to(out);
  }
  // Rendered here, not through the tag: TagLib's 2.3 rendering rebuilds TCON as Latin-1.
  const std::string genre_key = std::string(field_text(info.genre_name)) + '\0' + std::to_string(info.genre_number);
  append_album_frame(out, "TCON", genre_key, [&info] { return genre(info); });
  if (existing != nullptr) {
    remove_replaced_frames(*existing, track != 0);
    if (!existing->frameList().isEmpty()) append_rendered_frames(out, *existing);
  }
  return out;
}

}  // namespace tags
