#pragma once
// The name of the new file that is written beside an MP3 file and renamed over it.

#include <string>

namespace taglib {

// ".<name>.tunaro-tmp" in the file's folder: hidden, and saying whose it is. A name too long
// for that gets a fixed-length one made from a hash of the name; either way the same file
// always gets the same name, so a later write finds what a killed one left.
std::string temp_path_for(const std::string& path);

// Removes what a killed write of path may have left beside it.
void remove_stale_temp(const std::string& path);

}  // namespace taglib
