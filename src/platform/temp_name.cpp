/*
 * Makes and recognises temporary file names. Both directions build the start of the name with
 * temp_prefix, so a name made from a path's pattern is matched to that path again later.
 */
#include "platform/temp_name.h"

#include <cstdint>
#include <cstdio>

#include "platform/path_rules.h"

namespace platform {
namespace {

constexpr std::string_view unique_part = "XXXXXX";
constexpr std::size_t name_max = 255;  // bytes in one file name, on every Linux file system we meet

// FNV-1a gives the same value in every run, which a later process needs to find a killed write's
// file.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

std::size_t name_begin(const std::string& path) {
  const std::size_t slash = last_separator(path);
  return slash == std::string::npos ? 0 : slash + 1;
}

// ".<name>." or ".<hash>.": what every temporary file of path starts with.
std::string temp_prefix(std::string_view name) {
  std::string prefix = ".";
  // The fixed parts take 1 + 1 + 6 + 11 = 19 bytes, so a name of up to 236 bytes is kept; one of
  // 237 is replaced by 16 hex digits, 35 bytes in all.
  if (1 + name.size() + 1 + unique_part.size() + temp_suffix.size() <= name_max) {
    prefix += name;
  } else {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
    prefix += hex;
  }
  return prefix + ".";
}

}  // namespace

// "music/a.mp3" gives "music/.a.mp3.XXXXXX.tunaro-tmp".
std::string temp_pattern_for(const std::string& path) {
  const std::size_t begin = name_begin(path);
  return path.substr(0, begin) + temp_prefix(std::string_view(path).substr(begin)) + std::string(unique_part) +
         std::string(temp_suffix);
}

bool is_temp_name_of(std::string_view name, const std::string& path) {
  const std::string prefix = temp_prefix(std::string_view(path).substr(name_begin(path)));
  // The exact length is tested first: it keeps the substr positions below within the name.
  return name.size() == prefix.size() + unique_part.size() + temp_suffix.size() && name.substr(0, prefix.size()) == prefix &&
         name.substr(name.size() - temp_suffix.size()) == temp_suffix &&
         name.substr(prefix.size(), unique_part.size()).find_first_of("/\\.") == std::string_view::npos;
}

}  // namespace platform
