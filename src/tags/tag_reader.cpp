#include "tags/tag_reader.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/whole_file.h"
#include "tags/meant_text.h"
#include "tags/read_only_stream.h"
#include "tags/taglib_compat.h"

namespace tags {
namespace {

// The text as it was meant (tags/meant_text.h); unicode_marked: stored as UTF-16 or UTF-8.
// A text put right is listed in reread under field: UTF-8 stored as Latin-1, or Shift-JIS
// saved again as Unicode. Shift-JIS in a Latin-1 text is how Japanese taggers stored it.
std::string meant(const TagLib::String& text, bool unicode_marked, const char* field,
                  std::vector<FoundTags::Reread>& reread) {
  const bool bytes = std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x100; });
  if (!bytes) return text.to8Bit(true);
  const MeantText found = meant_text(text.to8Bit(false), unicode_marked);
  if (found.reading == Reading::utf8 || (unicode_marked && found.reading == Reading::shift_jis))
    reread.push_back({field, found.utf8, found.reading});
  return found.utf8;
}

// The text of the frame id, "" without one.
std::string frame_text(const TagLib::ID3v2::Tag& tag, const char* id, const char* field,
                       std::vector<FoundTags::Reread>& reread) {
  const auto& frames = tag.frameListMap();
  const auto found = frames.find(id);
  if (found == frames.end() || found->second.isEmpty()) return {};
  const TagLib::ID3v2::Frame* frame = found->second.front();
  const TagLib::String text = frame->toString().stripWhiteSpace();
  const auto* text_frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame);
  if (!text_frame) return text.to8Bit(true);
  return meant(text, text_frame->textEncoding() != TagLib::String::Latin1, field, reread);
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
  ReadOnlyStream stream(file.get(), size);
  const auto mpeg = mpeg_file_on_stream(&stream);
  FoundTags found;
  if (TagLib::ID3v2::Tag* v2 = mpeg->ID3v2Tag(false)) {
    found.title = frame_text(*v2, "TIT2", "title", found.reread);
    found.artist = frame_text(*v2, "TPE1", "artist", found.reread);
    found.album = frame_text(*v2, "TALB", "album", found.reread);
    // TagLib resolves "(146)" and "(146)Jpop" to the name.
    found.genre = v2->genre().stripWhiteSpace().to8Bit(true);
    found.year = year_text(v2->year());
  }
  if (TagLib::ID3v1::Tag* v1 = mpeg->ID3v1Tag(false)) {
    // ID3v1 has only bytes; each is read as meant only where ID3v2 gave nothing.
    if (found.title.empty()) found.title = meant(v1->title(), false, "title", found.reread);
    if (found.artist.empty()) found.artist = meant(v1->artist(), false, "artist", found.reread);
    if (found.album.empty()) found.album = meant(v1->album(), false, "album", found.reread);
    take(found.genre, v1->genre().to8Bit(true));
    take(found.year, year_text(v1->year()));
  }
  if (stream.read_failed()) {
    if (why) *why = platform::FileFault::io_error;
    return std::nullopt;
  }
  return found;
}

}  // namespace tags
