#include "tags/id3v1_block.h"

#include <taglib/id3v1tag.h>

#include <algorithm>
#include <string_view>

#include "sjis/lead_byte.h"
#include "tags/record_conventions.h"
#include "tags/record_text.h"

namespace tags {
namespace {

constexpr std::size_t text_field = 30;
constexpr std::size_t comment_field = 28;  // ID3v1.1 takes two bytes of the comment for the track
constexpr std::size_t year_offset = 93;
constexpr std::size_t year_field = 4;

// TagLib's default handler renders a Latin-1 String byte for byte; every byte value is a
// Latin-1 character, so the Shift-JIS bytes travel through unchanged. They are cut first,
// on a character boundary, because TagLib would cut in the middle of one.
TagLib::String carried(std::string_view sjis_text, std::size_t field) {
  const std::string_view cut = sjis_text.substr(0, sjis::fit_length(sjis_text, field));
  return TagLib::String(TagLib::ByteVector(cut.data(), static_cast<unsigned int>(cut.size())), TagLib::String::Latin1);
}

}  // namespace

std::string render_id3v1(const TagInfo& info) {
  TagLib::ID3v1::Tag tag;
  tag.setTitle(carried(field_text(info.title), text_field));
  tag.setArtist(carried(field_text(info.artist), text_field));
  tag.setAlbum(carried(field_text(info.album), text_field));
  tag.setComment(carried(field_text(info.comment), comment_field));
  tag.setTrack(track_from_comment(field_text(info.comment)));
  tag.setGenreNumber(is_genre_number(info.genre_number) ? static_cast<unsigned int>(info.genre_number) : 255);
  const TagLib::ByteVector data = tag.render();
  std::string block(data.data(), data.size());
  // TagLib keeps the year as a number; the record's text goes in as typed ("0123" stays so).
  const std::string_view year = field_text(info.year);
  std::fill_n(block.begin() + year_offset, year_field, '\0');
  std::copy_n(year.begin(), std::min(year.size(), year_field), block.begin() + year_offset);
  return block;
}

}  // namespace tags
