#pragma once
// The names of the new files written beside a file and renamed over it.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// ".<name>.XXXXXX.tunaro-tmp" in the file's folder: hidden, saying whose it is, the six X to be
// made unique for each write. A name too long for that gets a fixed-length hash of itself in
// its place, so that the temporary files of one path are always found by the same pattern.
std::string temp_pattern_for(const std::string& path);
// What every temporary file's name ends in, after the six X.
inline constexpr std::string_view temp_suffix = ".tunaro-tmp";
inline constexpr std::size_t temp_suffix_size = temp_suffix.size();

// Whether name (a name in the folder of path) has the form of a temporary file of path.
bool is_temp_name_of(std::string_view name, const std::string& path);

}  // namespace platform
