/*
 * Writes and parses the comment that numbers a tune; both ways share one prefix, so positions 1 to
 * 255 read back as written.
 */
#include "tags/record_conventions.h"

#include <cstdio>

namespace tags {
namespace {

constexpr std::string_view track_prefix = "Track";

}  // namespace

std::string track_comment(int position) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", position);
  return std::string(track_prefix) + digits;
}

unsigned int track_from_comment(std::string_view comment) {
  if (comment.substr(0, track_prefix.size()) != track_prefix) return 0;
  const std::string_view digits = comment.substr(track_prefix.size());
  // At most three digits keep n below 1000: "Track256" parses here, then gives 0 at the end.
  if (digits.empty() || digits.size() > 3) return 0;
  unsigned int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<unsigned int>(c - '0');
  }
  return n <= 255 ? n : 0;
}

}  // namespace tags
