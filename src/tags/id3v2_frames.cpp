#include "tags/id3v2_frames.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/generalencapsulatedobjectframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>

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

bool is_id(const TagLib::ID3v2::Frame* frame, std::initializer_list<const char*> ids) {
  const TagLib::ByteVector id = frame->frameID();
  return std::any_of(ids.begin(), ids.end(), [&id](const char* one) { return id == one; });
}

// Whether the record's frames take frame's place. TagLib names a 2.3 TYER TDRC; both are the
// year, and the day and time of 2.3 and 2.2 (TDAT, TIME, TRDA; TDA, TIM) belong to it. track:
// whether the record gives a track number.
bool is_replaced(const TagLib::ID3v2::Frame* frame, bool track) {
  return is_id(frame, {"TIT2", "TPE1", "TALB", "TYER", "TDRC", "TDAT", "TIME", "TRDA", "TDA", "TIM", "TCON"}) ||
         (track && is_id(frame, {"TRCK"})) || is_plain_comment(frame);
}

void remove_replaced_frames(TagLib::ID3v2::Tag& tag, bool track) {
  std::vector<TagLib::ID3v2::Frame*> replaced;
  for (TagLib::ID3v2::Frame* frame : tag.frameList())
    if (is_replaced(frame, track)) replaced.push_back(frame);
  for (TagLib::ID3v2::Frame* frame : replaced) tag.removeFrame(frame);
}

// The text encoding a frame names, for the kinds that name one; UTF-8 for the others.
TagLib::String::Type encoding_of(const TagLib::ID3v2::Frame* frame) {
  using namespace TagLib::ID3v2;
  if (const auto* f = dynamic_cast<const TextIdentificationFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const CommentsFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const UnsynchronizedLyricsFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const SynchronizedLyricsFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const AttachedPictureFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const GeneralEncapsulatedObjectFrame*>(frame)) return f->textEncoding();
  if (const auto* f = dynamic_cast<const UserUrlLinkFrame*>(frame)) return f->textEncoding();
  return TagLib::String::UTF8;
}

// Frames that TagLib's ID3v2.3 rendering leaves out, though a 2.3 tag can hold them: ID3v2.4's
// own kinds (the volume and equaliser adjustments, the signature, four texts) and the 2.3 and
// 2.2 kinds that 2.4 dropped (RVAD, EQUA, TSIZ; RVA, EQU, TSI). Each is rendered here as 2.3
// on its own. The seek frames (SEEK, ASPI) name places in the file that a new tag moves: left
// out as TagLib leaves them.
bool rendered_apart(const TagLib::ID3v2::Frame* frame) {
  return is_id(frame, {"RVA2", "EQU2", "SIGN", "TDRL", "TDTG", "TMOO", "TPRO", "TSST", "RVAD", "EQUA", "TSIZ", "RVA", "EQU", "TSI"});
}

// The 2.3 name of a 2.2 frame that TagLib gave no 2.4 name.
TagLib::ByteVector name_in_23(const TagLib::ID3v2::Frame* frame) {
  if (is_id(frame, {"RVA"})) return "RVAD";
  if (is_id(frame, {"EQU"})) return "EQUA";
  if (is_id(frame, {"TSI"})) return "TSIZ";
  return frame->frameID();
}

// A frame TagLib does not render into a 2.3 tag, as a 2.3 frame: a text in UTF-16 where 2.4's
// UTF-8 is not allowed, any other kind with its own bytes as they are.
void append_frame_apart(std::string& out, const TagLib::ID3v2::Frame& frame) {
  const TagLib::ByteVector id = name_in_23(&frame);
  if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(&frame)) {
    V23Frame<TagLib::ID3v2::TextIdentificationFrame> again(id, TagLib::String::UTF16);
    again.setText(text->fieldList());
    again.append_to(out);
    return;
  }
  // What follows the frame's header: the last size() bytes once it is rendered.
  const TagLib::ByteVector rendered = frame.render();
  const unsigned int size = frame.size();
  if (size == 0 || size > rendered.size()) return;
  out.append(id.data(), id.size());
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((size >> shift) & 0xFF));
  out.append(2, '\0');  // no flags
  out.append(rendered.data() + rendered.size() - size, size);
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
  for (const TagLib::ID3v2::Frame* frame : tag.frameList())
    if (rendered_apart(frame)) append_frame_apart(out, *frame);
}

// A record's field, or the whole text that stands in its place.
TagLib::String text_of(std::string_view field, const std::string& full) {
  return full.empty() ? unicode(field) : TagLib::String(full, TagLib::String::UTF8);
}

TagLib::String genre(const TagInfo& info, const std::string& full) {
  const std::string_view name = field_text(info.genre_name);
  if (!name.empty() || !full.empty()) return text_of(name, full);
  if (!is_genre_number(info.genre_number)) return TagLib::String();
  return TagLib::ID3v1::genre(info.genre_number);  // empty for numbers without a name
}

}  // namespace

bool frames_can_be_kept(const TagLib::ID3v2::Tag* tag) {
  // A 2.3 tag's frames are kept as they were read.
  if (tag == nullptr || tag->header()->majorVersion() == 3) return true;
  return std::none_of(tag->frameList().begin(), tag->frameList().end(), [](const TagLib::ID3v2::Frame* frame) {
    // A kind with no four-letter name (a 2.2 kind TagLib knows no later name for) has no place
    // in a 2.3 tag. A text encoding that is none has been read as nothing, and would be
    // written so.
    return (frame->frameID().size() != 4 && !rendered_apart(frame) && !is_replaced(frame, false)) ||
           encoding_of(frame) > TagLib::String::UTF8;
  });
}

std::string render_id3v2_frames(const TagInfo& info, const FullTexts& full, TagLib::ID3v2::Tag* existing,
                                const std::vector<std::string>& frames_read) {
  std::string out;
  append_text_frame(out, "TIT2", text_of(field_text(info.title), full.title));
  const std::string_view artist = field_text(info.artist), album = field_text(info.album), year = field_text(info.year);
  // The cache keys hold the whole text too: a field's bytes alone do not tell two texts apart.
  append_album_frame(out, "TPE1", std::string(artist) + '\0' + full.artist, [&] { return text_of(artist, full.artist); });
  append_album_frame(out, "TALB", std::string(album) + '\0' + full.album, [&] { return text_of(album, full.album); });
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
  const std::string genre_key =
      std::string(field_text(info.genre_name)) + '\0' + std::to_string(info.genre_number) + '\0' + full.genre_name;
  append_album_frame(out, "TCON", genre_key, [&] { return genre(info, full.genre_name); });
  if (existing == nullptr) return out;
  // The frames of a 2.3 tag that are not ours stay byte for byte as they were: nothing TagLib
  // reads differently from what was meant (a text encoding that is none, a kind it does not
  // know) is written back changed.
  const TagLib::ID3v2::FrameList& frames = existing->frameList();
  if (existing->header()->majorVersion() == 3 && frames_read.size() == frames.size()) {
    std::size_t i = 0;
    for (const TagLib::ID3v2::Frame* frame : frames) {
      if (!is_replaced(frame, track != 0)) out += frames_read[i];
      ++i;
    }
    return out;
  }
  remove_replaced_frames(*existing, track != 0);
  if (!existing->frameList().isEmpty()) append_rendered_frames(out, *existing);
  return out;
}

}  // namespace tags
