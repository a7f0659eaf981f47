#pragma once
// The record the stress programs write: fixed album fields, the title they vary.

#include <cstdio>

#include "taglib/tag_info.h"

namespace stress {

inline taglib::TagInfo make_info(const char* title) {
  taglib::TagInfo info{};
  std::snprintf(info.title, sizeof info.title, "%s", title);
  std::snprintf(info.artist, sizeof info.artist, "%s", "Stress Artist");
  std::snprintf(info.album, sizeof info.album, "%s", "Stress Album");
  std::snprintf(info.year, sizeof info.year, "%s", "2001");
  std::snprintf(info.comment, sizeof info.comment, "%s", "Track01");
  info.genre_number = 146;
  return info;
}

}  // namespace stress
