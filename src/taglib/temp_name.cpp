/*
 * Derives the temporary name from the path alone, with no random or process part, so that cleanup
 * computes the same name as the writer.
 */
#include "taglib/temp_name.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace taglib {
namespace {

constexpr std::string_view suffix = ".tunaro-tmp";
constexpr std::size_t name_max = 255;  // bytes in one file name, on every Linux file system we meet

// 64-bit FNV-1a; the cast keeps bytes from 0x80 up from sign-extending into the high bits.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

}  // namespace

std::string temp_path_for(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_begin = slash == std::string::npos ? 0 : slash + 1;
  const std::string_view name = std::string_view(path).substr(name_begin);
  std::string temp = path.substr(0, name_begin) + ".";
  // Names up to 243 bytes are kept whole: 1 + 243 + 11 = 255.
  if (1 + name.size() + suffix.size() <= name_max) {
    temp += name;
  } else {
    // Sixteen zero-padded digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
    temp += hex;
  }
  temp += suffix;
  return temp;
}

void remove_stale_temp(const std::string& path) { ::unlink(temp_path_for(path).c_str()); }

}  // namespace taglib
