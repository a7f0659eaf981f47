#include "platform/path_rules.h"

#include "sjis/encoding.h"

namespace platform {

std::size_t last_separator(std::string_view path, PathRule rule) {
  return rule == PathRule::windows ? path.find_last_of("\\/") : path.rfind('/');
}

std::string folder_prefix(std::string_view path, PathRule rule) {
  const std::size_t slash = last_separator(path, rule);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string folder_of(std::string_view path, PathRule rule) {
  std::string folder = folder_prefix(path, rule);
  return folder.empty() ? "." : folder;
}

// Paths are UTF-8 on both systems; on Windows each call converts them to UTF-16.
std::optional<std::string> file_name_from_sjis(std::string_view sjis_name) { return sjis::to_utf8(sjis_name); }

std::string path_for_message(std::string_view path) {
  // A path is meant to be UTF-8 but may hold any bytes (Linux names); show bad ones as U+FFFD.
  std::string out;
  out.reserve(path.size());
  std::size_t i = 0;
  while (i < path.size()) {
    const auto c = static_cast<unsigned char>(path[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len != 0 && i + len <= path.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(path[i + k]) & 0xC0) == 0x80;
    if (ok) {
      out.append(path.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

}  // namespace platform
