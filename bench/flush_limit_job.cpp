// The least a durable replacing write of an album can do, as one process, for
// write_command_bench: per file a new file beside it (4 KiB of tag, then the old file's blocks,
// shared where the file system can, else copied in the kernel), then either one flush of the
// file system for the album ("album") or an fdatasync of each new file ("file"), every rename
// over the old file, and one fsync of the folder.
//
// "job" does what the write command must do to the disk and nothing more, with none of its
// looks and locks: the same as "album", but the new file also ends in a 128-byte ID3v1 tag
// after the old file's last partial block (read and written, as it cannot be shared), and after
// the swaps every file is renamed to NEW-PREFIX + its number + ".mp3" and the folder flushed
// again.
//
//   flush_limit_job album|file FOLDER FILE...
//   flush_limit_job job FOLDER NEW-PREFIX FILE...

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The new file's name, or "" when it could not be written.
std::string new_file_beside(const std::string& path, bool id3v1) {
  const std::string temp = path + ".new";
  const int in = open(path.c_str(), O_RDONLY);
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const std::string head(4096, 'x');
  struct stat old {};
  if (in < 0 || out < 0 || fstat(in, &old) != 0 || pwrite(out, head.data(), head.size(), 0) != 4096) return {};
  // With the ID3v1 tag, the last partial block is written with it; without, it is shared too.
  const off_t shared_end = id3v1 ? old.st_size / 4096 * 4096 : old.st_size;
  file_clone_range shared{};
  shared.src_fd = in;
  shared.src_length = id3v1 ? static_cast<std::uint64_t>(shared_end) : 0;  // 0: to the end
  shared.dest_offset = 4096;
  if (ioctl(out, FICLONERANGE, &shared) != 0) {
    loff_t from = 0, to = 4096;
    while (from < shared_end) {
      const ssize_t got = copy_file_range(in, &from, out, &to, static_cast<std::size_t>(shared_end - from), 0);
      if (got <= 0) return {};
    }
  }
  if (id3v1) {
    std::string tail(static_cast<std::size_t>(old.st_size - shared_end), '\0');
    if (pread(in, tail.data(), tail.size(), shared_end) != static_cast<ssize_t>(tail.size())) return {};
    tail += std::string(128, 't');
    const off_t at = 4096 + shared_end;
    if (ftruncate(out, at + static_cast<off_t>(tail.size())) != 0 ||
        pwrite(out, tail.data(), tail.size(), at) != static_cast<ssize_t>(tail.size()))
      return {};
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
  const bool job = !std::strcmp(argv[1], "job");
  const int dir = open(argv[2], O_RDONLY | O_DIRECTORY);
  if (dir < 0 || (job && argc < 5)) return 66;
  const std::string new_prefix = job ? argv[3] : "";
  std::vector<std::string> paths(argv + (job ? 4 : 3), argv + argc), temps;
  for (const std::string& path : paths) {
    temps.push_back(new_file_beside(path, job));
    if (temps.back().empty()) return 1;
    if (per_file && (!flush_new_file(temps.back()) || rename(temps.back().c_str(), path.c_str()) != 0)) return 1;
  }
  if (!per_file) {
    if (syncfs(dir) != 0) return 1;
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (rename(temps[i].c_str(), paths[i].c_str()) != 0) return 1;
  }
  if (fsync(dir) != 0) return 1;
  if (!job) return 0;
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (rename(paths[i].c_str(), (new_prefix + std::to_string(i + 1) + ".mp3").c_str()) != 0) return 1;
  return fsync(dir) == 0 ? 0 : 1;
}
