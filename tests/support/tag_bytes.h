#pragma once
// ID3v2 sizes as a file's bytes state them, and filled tag records: for tests, the stress
// programs, benchmarks and fuzz targets alike.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "tags/tag_info.h"

namespace testing_support {

// The whole size of the ID3v2 tag at offset at (header, body and any footer); 0 without one.
inline std::size_t id3v2_tag_size(std::string_view bytes, std::size_t at = 0) {
  if (bytes.size() < at + 10 || bytes.substr(at, 3) != "ID3") return 0;
  std::size_t size = 0;
  for (std::size_t i = at + 6; i < at + 10; ++i) size = size * 128 + (static_cast<unsigned char>(bytes[i]) & 0x7F);
  const bool footer = (static_cast<unsigned char>(bytes[at + 5]) & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

// An ID3v2.3 header that states body_size bytes after it.
inline std::string id3v2_header(std::size_t body_size) {
  std::string header("ID3\x03\0\0", 6);
  for (int shift = 21; shift >= 0; shift -= 7) header += static_cast<char>((body_size >> shift) & 0x7F);
  return header;
}

// Copies text into a record field, cut to leave room for the NUL, the rest zero.
template <std::size_t N>
void set_field(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  // An empty view may have no data at all: memcpy must not see it.
  if (!text.empty()) std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

// The texts of a record, Shift-JIS as the write command passes them.
struct RecordText {
  std::string_view title = {}, artist = {}, album = {}, year = "2001", comment = "Track01";
  std::int32_t genre_number = 146;
  std::string_view genre_name = {};
};

inline tags::TagInfo make_record(const RecordText& text) {
  tags::TagInfo info{};
  set_field(info.title, text.title);
  set_field(info.artist, text.artist);
  set_field(info.album, text.album);
  set_field(info.year, text.year);
  set_field(info.comment, text.comment);
  info.genre_number = text.genre_number;
  set_field(info.genre_name, text.genre_name);
  return info;
}

}  // namespace testing_support
