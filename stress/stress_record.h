#pragma once
// The record the stress programs write: fixed album fields, the title they vary.

#include "support/tag_bytes.h"

namespace stress {

inline taglib::TagInfo make_info(const char* title) {
  return testing_support::make_record({.title = title, .artist = "Stress Artist", .album = "Stress Album"});
}

}  // namespace stress
