#pragma once
// The file a tag is written into: opened only when that is safe, held against our other
// writes of it, and looked at again before a new file replaces it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_fault.h"
#include "platform/owned_file.h"

namespace platform {

// What tells one file from another, and whether it changed.
struct FileStamp {
  std::uint64_t device = 0, file_id = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t links = 0;
};

struct TargetFile {
  std::string path;      // as given: may pass through symbolic links
  std::string own_path;  // the file's own name, a last symbolic link resolved: new files go beside it
  OwnedFile file;        // open for reading and writing
  FileStamp stamp;       // as it was once it was ours
  // The file system's block: where it can share blocks between files, a new file whose audio
  // keeps its offset within a block shares the old file's blocks instead of copying them.
  std::int64_t block_size = 4096;
  // POSIX: owner, group and permission bits as opened, which a new file replacing it takes.
  std::uint32_t owner = 0, group = 0, mode = 0;
};

// Where a batch of writes remembers the temporary files it found: each folder is read once
// for the batch, not once per file (an album of n files read its folder n times).
class Leftovers {
 public:
  // The names in own_path's folder that have the form of own_path's temporary files, as they
  // were when this first read the folder.
  std::vector<std::string> of(const std::string& own_path);

 private:
  std::map<std::string, std::vector<std::string>> by_folder_;  // every temporary file's name
};

// Opens path for tag writing, with nothing created or changed when it does not exist, is not
// a regular file, or may not be written (no write permission bit counts as read-only even for
// root). Never blocks on a FIFO.
//
// A second write of the same file waits until the first is done, then opens what the path
// names by then: two writes of one file never run at once, and the last one's tag stays. A
// write then removes the temporary files of the path that no live write owns (a killed
// write's): those its folder held when leftovers first read it, or, without leftovers, now.
// A temporary file made after that by a write that was then killed is removed by the next
// batch.
FileFault open_target(const char* path, TargetFile& target, Leftovers* leftovers = nullptr);

// none when name (own_path by default) names the opened file, with the size and modification
// time it had when it was opened; changed when another program replaced or wrote it since.
FileFault check_unchanged(const TargetFile& target);
FileFault check_unchanged(const TargetFile& target, const std::string& name);

// none when the opened file still has the owner, group and permission bits it was opened with,
// which a new file replacing it takes; changed when another program changed them since.
FileFault check_owner_and_mode(const TargetFile& target);

// Whether own_path still names the opened file, whatever was written into it.
bool still_named(const TargetFile& target);

// One attempt of open_target, for each system: changed when what the path names was replaced
// while we waited for it (open_target then tries again).
FileFault open_target_once(const char* path, TargetFile& target, Leftovers* leftovers);

// For each system: the names in folder ("" the current one, else ending in its separator)
// that have the form of a temporary file.
std::vector<std::string> temp_names_in(const std::string& folder);

// The names of own_path's temporary files in its folder ("" the current one, else ending in
// its separator): from leftovers where given, else read now.
std::vector<std::string> temp_names_of(const std::string& own_path, const std::string& folder, Leftovers* leftovers);

}  // namespace platform
