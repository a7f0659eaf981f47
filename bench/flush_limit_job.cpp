// The least a durable replacing write of an album can do, as one process, for
// write_command_bench: per file a new file beside it (4 KiB of tag, then the old file's blocks,
// shared where the file system can, else copied in the kernel), then either one flush of the
// file system for the album ("album") or an fdatasync of each new file ("file"), every rename
// over the old file, and one fsync of the folder.
//
//   flush_limit_job album|file FOLDER FILE...

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The new file's name, or "" when it could not be written.
std::string new_file_beside(const std::string& path) {
  const std::string temp = path + ".new";
  const int in = open(path.c_str(), O_RDONLY);
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const std::string head(4096, 'x');
  if (in < 0 || out < 0 || pwrite(out, head.data(), head.size(), 0) != 4096) return {};
  file_clone_range shared{};
  shared.src_fd = in;
  shared.dest_offset = 4096;  // src_length 0: to the end of the old file
  if (ioctl(out, FICLONERANGE, &shared) != 0) {
    loff_t from = 0, to = 4096;
    for (ssize_t got; (got = copy_file_range(in, &from, out, &to, 1 << 30, 0)) != 0;)
      if (got < 0) return {};
  }
  close(in);
  close(out);
  return temp;
}

bool flush_new_file(const std::string& temp) {
  const int fd = open(temp.c_str(), O_WRONLY);
  const bool flushed = fd >= 0 && fdatasync(fd) == 0;
  if (fd >= 0) close(fd);
  return flushed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 64;
  const bool per_file = !std::strcmp(argv[1], "file");
  const int dir = open(argv[2], O_RDONLY | O_DIRECTORY);
  if (dir < 0) return 66;
  std::vector<std::string> paths(argv + 3, argv + argc), temps;
  for (const std::string& path : paths) {
    temps.push_back(new_file_beside(path));
    if (temps.back().empty()) return 1;
    if (per_file && (!flush_new_file(temps.back()) || rename(temps.back().c_str(), path.c_str()) != 0)) return 1;
  }
  if (!per_file) {
    if (syncfs(dir) != 0) return 1;
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (rename(temps[i].c_str(), paths[i].c_str()) != 0) return 1;
  }
  return fsync(dir) == 0 ? 0 : 1;
}
