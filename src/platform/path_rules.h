#pragma once
// How paths are scanned and spelled on each platform. Both rules are built
// everywhere so that both can be tested; native_rule is the one in use.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// posix: separator '/', paths UTF-8, scanned byte by byte (an ASCII byte never occurs
// inside a UTF-8 multi-byte character). windows: separator '\', paths Shift-JIS,
// scanned by characters with the lead-byte rule.
enum class PathRule { posix, windows };

#ifdef _WIN32
inline constexpr PathRule native_rule = PathRule::windows;
#else
inline constexpr PathRule native_rule = PathRule::posix;
#endif

constexpr char separator(PathRule rule) { return rule == PathRule::windows ? '\\' : '/'; }

// Start offset of every unit the rule scans by: each byte (posix) or each
// Shift-JIS character (windows).
std::vector<std::size_t> path_units(std::string_view path, PathRule rule = native_rule);

// Offset of the last separator that is a character of its own, or npos.
std::size_t last_separator(std::string_view path, PathRule rule = native_rule);

// A file name built in Shift-JIS, spelled for the file system; nullopt when it has no form there.
std::optional<std::string> file_name_from_sjis(std::string_view sjis_name, PathRule rule = native_rule);

// A path as the file system spells it, as UTF-8 for a message (what cannot be shown becomes U+FFFD).
std::string path_for_message(std::string_view path, PathRule rule = native_rule);

}  // namespace platform
