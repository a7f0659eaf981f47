#pragma once
// MP3 files and tag records for the tag library's tests.

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_id.h"
#include "support/files.h"
#include "support/tag_bytes.h"
#include "tags/tag_lib.h"

namespace tagtest {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using testing_support::id3v2_header;

// Shift-JIS samples (the comments show them as UTF-8).
inline constexpr const char* title_sjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x5e\x83\x43\x83\x67\x83\x8b";
inline constexpr const char* title_utf8 = "日本語のタイトル";
inline constexpr const char* artist_sjis = "\x83\x41\x81\x5b\x83\x65\x83\x42\x83\x58\x83\x67";
inline constexpr const char* artist_utf8 = "アーティスト";
inline constexpr const char* album_sjis = "\x95\x5c\x8e\xa6\x82\xcc\x83\x41\x83\x8b\x83\x6f\x83\x80";  // 0x5C as second byte
inline constexpr const char* album_utf8 = "表示のアルバム";
inline constexpr const char* genre_sjis = "\x83\x57\x83\x83\x83\x7c\x83\x62\x83\x76";
inline constexpr const char* genre_utf8 = "ジャポップ";

template <std::size_t N>
void set(char (&field)[N], std::string_view text) {
  testing_support::set_field(field, text);
}

// A record as the write command fills it, every field in use.
inline tags::TagInfo sample_info() {
  return testing_support::make_record({.title = title_sjis, .artist = artist_sjis, .album = album_sjis,
                                       .year = "2001", .comment = "Track07", .genre_number = 146,
                                       .genre_name = genre_sjis});
}

inline int write_tags(const std::string& path, const tags::TagInfo& info) {
  return tags::tag_lib_write(path.c_str(), &info, 1, 1);
}

// The size of the ID3v2 tag at the start of bytes (0 without one).
inline std::size_t id3v2_size(std::string_view bytes) { return testing_support::id3v2_tag_size(bytes); }

inline bool has_id3v1(std::string_view bytes) {
  return bytes.size() >= 128 && bytes.substr(bytes.size() - 128, 3) == "TAG";
}

// What lies between the ID3v2 tag and the ID3v1 tag: the audio that must never change.
inline std::string audio_of(std::string_view bytes) {
  const std::size_t begin = id3v2_size(bytes);
  const std::size_t end = has_id3v1(bytes) ? bytes.size() - 128 : bytes.size();
  return std::string(bytes.substr(begin, end - begin));
}

inline std::string id3v1_of(std::string_view bytes) {
  return has_id3v1(bytes) ? std::string(bytes.substr(bytes.size() - 128)) : std::string();
}

// The text of the first frame id as TagLib reads it, UTF-8; "" without one.
inline std::string frame_text(TagLib::ID3v2::Tag& tag, const char* id) {
  const TagLib::ID3v2::FrameList& frames = tag.frameList(id);
  return frames.isEmpty() ? std::string() : frames.front()->toString().to8Bit(true);
}


// Every name in the folder, sorted: shows what a write left behind.
inline std::string listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(folder)))
    names.push_back(testing_support::utf8_of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  std::string all;
  for (const auto& name : names) all += name + "\n";
  return all;
}

}  // namespace tagtest
