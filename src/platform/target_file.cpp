/*
 * Holds the parts of opening a target that do not depend on the system: the retry loop around
 * open_target_once, and the choice between a batch's remembered folder listing and a fresh one.
 * Both ways of listing are narrowed by is_temp_name_of to the temporary files of one path.
 */
#include "platform/target_file.h"

#include <algorithm>

#include "platform/path_rules.h"
#include "platform/temp_name.h"

namespace platform {

FileFault open_target(const char* path, TargetFile& target, Leftovers* leftovers) {
  if (path == nullptr || *path == '\0') return FileFault::missing;
  target.path = path;
  // Each retry follows a replacement by the write we waited for; a path that keeps changing
  // under us is left alone after a while.
  constexpr int tries = 100;
  // Starting from changed lets the first try run; any other result ends the loop.
  FileFault fault = FileFault::changed;
  for (int i = 0; i < tries && fault == FileFault::changed; ++i) {
    // Closes the file of the try before, and its lock with it, before the path is opened again.
    target.file.reset();
    fault = open_target_once(path, target, leftovers);
  }
  // A try can fail with the file already open, for example as busy, so it is closed here.
  if (fault != FileFault::none) target.file.reset();
  return fault;
}

std::vector<std::string> Leftovers::of(const std::string& own_path) {
  const std::string folder = folder_prefix(own_path);
  auto found = by_folder_.find(folder);
  // An empty listing is stored too, so a folder without temporary files is not read again.
  if (found == by_folder_.end()) found = by_folder_.emplace(folder, temp_names_in(folder)).first;
  std::vector<std::string> names;
  std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(names),
               [&](const std::string& name) { return is_temp_name_of(name, own_path); });
  return names;
}

std::vector<std::string> temp_names_of(const std::string& own_path, const std::string& folder, Leftovers* leftovers) {
  if (leftovers) return leftovers->of(own_path);
  std::vector<std::string> names = temp_names_in(folder);
  std::erase_if(names, [&](const std::string& name) { return !is_temp_name_of(name, own_path); });
  return names;
}

FileFault check_unchanged(const TargetFile& target) { return check_unchanged(target, target.own_path); }

}  // namespace platform
