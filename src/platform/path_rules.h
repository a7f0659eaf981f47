#pragma once
// How paths are scanned and spelled on each platform. Both rules are built
// everywhere so that both can be tested; native_rule is the one in use.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Paths are UTF-8 under both rules, scanned byte by byte (an ASCII byte never occurs inside a
// UTF-8 multi-byte character). posix: the separator is '/'. windows: '\' and '/' both
// separate; new paths are built with '\'.
enum class PathRule { posix, windows };

#ifdef _WIN32
inline constexpr PathRule native_rule = PathRule::windows;
#else
inline constexpr PathRule native_rule = PathRule::posix;
#endif

// The separator a new path is built with.
constexpr char separator(PathRule rule) { return rule == PathRule::windows ? '\\' : '/'; }
// Whether c separates the parts of a path.
constexpr bool is_separator(char c, PathRule rule) { return c == '/' || (rule == PathRule::windows && c == '\\'); }

// Offset of the last separator, or npos.
std::size_t last_separator(std::string_view path, PathRule rule = native_rule);
// The folder part of path up to and with its last separator ("dir/" of "dir/a.mp3"); empty
// for a bare name.
std::string folder_prefix(std::string_view path, PathRule rule = native_rule);
// The folder of path as a path to open: folder_prefix, or "." for a bare name.
std::string folder_of(std::string_view path, PathRule rule = native_rule);

// A file name built in Shift-JIS, spelled for the file system; nullopt when it has no form there.
std::optional<std::string> file_name_from_sjis(std::string_view sjis_name);

// A path as the file system spells it, as UTF-8 for a message (what cannot be shown becomes U+FFFD).
std::string path_for_message(std::string_view path);

}  // namespace platform
