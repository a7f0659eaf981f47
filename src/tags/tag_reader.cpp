/*
 * Collects title, artist, album, genre and year from an MP3 file's tags as UTF-8. The ID3v2 tag is
 * read first; the ID3v1 tag then fills only the fields still empty. A file without tags gives
 * empty fields, while one that cannot be opened or read gives nullopt.
 */
#include "tags/tag_reader.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <string_view>

#include "platform/whole_file.h"
#include "sjis/encoding.h"
#include "tags/read_only_stream.h"
#include "tags/taglib_compat.h"

namespace tags {
namespace {

// Text marked Latin-1 may hold Shift-JIS: its raw bytes are tried as that first, so 83 41 becomes
// "ア". Bytes that do not decode are kept as Latin-1.
std::string from_latin1_bytes(const TagLib::String& text) {
  const std::string bytes = text.to8Bit(false);
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return bytes;
  if (auto decoded = sjis::to_utf8(bytes)) return std::move(*decoded);
  return text.to8Bit(true);
}

// The text of the frame id, "" without one.
std::string frame_text(const TagLib::ID3v2::Tag& tag, const char* id) {
  const auto& frames = tag.frameListMap();
  const auto found = frames.find(id);
  if (found == frames.end() || found->second.isEmpty()) return {};
  const TagLib::ID3v2::Frame* frame = found->second.front();
  const TagLib::String text = frame->toString().stripWhiteSpace();
  // Only a frame marked Latin-1 is reinterpreted; the other encodings name their characters
  // reliably.
  const auto* text_frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame);
  if (text_frame && text_frame->textEncoding() == TagLib::String::Latin1) return from_latin1_bytes(text);
  return text.to8Bit(true);
}

// A year without four digits, such as 0, becomes empty, which lets take() accept the ID3v1 year.
std::string year_text(unsigned year) { return year >= 1000 && year <= 9999 ? std::to_string(year) : std::string(); }

void take(std::string& field, std::string found) {
  if (field.empty()) field = std::move(found);
}

}  // namespace

std::optional<FoundTags> read_tags(const std::string& path, platform::FileFault* why) {
  std::int64_t size = 0;
  const platform::OwnedFile file = platform::open_for_reading(path, &size, why);
  if (!file) return std::nullopt;
  // Declared between file and mpeg, since each uses the one before and destruction runs in
  // reverse.
  ReadOnlyStream stream(file.get(), size);
  const auto mpeg = mpeg_file_on_stream(&stream);
  FoundTags found;
  if (TagLib::ID3v2::Tag* v2 = mpeg->ID3v2Tag(false)) {
    found.title = frame_text(*v2, "TIT2");
    found.artist = frame_text(*v2, "TPE1");
    found.album = frame_text(*v2, "TALB");
    // TagLib resolves "(146)" and "(146)Jpop" to the name.
    found.genre = v2->genre().stripWhiteSpace().to8Bit(true);
    found.year = year_text(v2->year());
  }
  if (TagLib::ID3v1::Tag* v1 = mpeg->ID3v1Tag(false)) {
    take(found.title, from_latin1_bytes(v1->title()));
    take(found.artist, from_latin1_bytes(v1->artist()));
    take(found.album, from_latin1_bytes(v1->album()));
    take(found.genre, v1->genre().to8Bit(true));
    take(found.year, year_text(v1->year()));
  }
  // Checked last, when every field has been read, so a half-read tag is never returned.
  if (stream.read_failed()) {
    if (why) *why = platform::FileFault::io_error;
    return std::nullopt;
  }
  return found;
}

}  // namespace tags
