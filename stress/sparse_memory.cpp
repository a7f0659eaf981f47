// Writes a tag into a 2 GiB sparse MP3 file (real frames at its start and end, a hole
// between) in a child process, once where the tag must grow (a new file is written beside it
// and renamed over it) and once where it fits in place, and prints each child's peak memory
// and time. Tag writing must never read the audio into memory: a peak above the limit fails.
//
// Skips, with a message and success, when the folder has too little free space: the grow
// case writes the whole file anew, hole included.
//
//   sparse_memory [--size-mb N] [--limit-mb L] [--dir D]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/files.h"
#include "support/tag_bytes.h"
#include "stress_support.h"
#include "tags/tag_lib.h"

namespace {

constexpr std::int64_t mib = std::int64_t{1} << 20;
constexpr std::size_t edge_frames = 8;

struct Run {
  bool exited_ok = false;
  long peak_kib = 0;
  double seconds = 0, user = 0, system = 0;
};

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs job in a child and measures it; the child's peak is its own, the parent stays small.
template <class Job>
Run in_child(Job job) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) _exit(job() ? 0 : 1);
  int status = 0;
  rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exited_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peak_kib = usage.ru_maxrss;  // KiB on Linux
  run.user = seconds_of(usage.ru_utime);
  run.system = seconds_of(usage.ru_stime);
  return run;
}

using stress::make_info;

bool read_at(int fd, std::string& data, std::int64_t offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t got = pread(fd, data.data() + done, data.size() - done, offset + static_cast<std::int64_t>(done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

struct FileState {
  bool ok = false;
  ino_t inode = 0;
  std::int64_t size = 0, allocated = 0, tag_size = 0;
};

// The file as a writer must leave it: one ID3v2 tag, the frames of the start right after it,
// the frames of the end right before the ID3v1 tag, and exactly audio_size bytes between.
FileState inspect(const std::string& path, std::int64_t audio_size, const std::string& head, const std::string& tail) {
  FileState state;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return state;
  state.inode = st.st_ino;
  state.size = st.st_size;
  state.allocated = static_cast<std::int64_t>(st.st_blocks) * 512;
  std::string header(10, '\0'), start(head.size(), '\0'), end(tail.size(), '\0'), v1(3, '\0');
  if (read_at(fd, header, 0) && header.compare(0, 3, "ID3") == 0) {
    state.tag_size = static_cast<std::int64_t>(testing_support::id3v2_tag_size(header));
    state.ok = state.size == state.tag_size + audio_size + 128 && read_at(fd, start, state.tag_size) && start == head &&
               read_at(fd, end, state.size - 128 - static_cast<std::int64_t>(tail.size())) && end == tail &&
               read_at(fd, v1, state.size - 128) && v1 == "TAG";
  }
  ::close(fd);
  return state;
}

void print_run(const char* name, const Run& run, const FileState& state) {
  std::printf("%-9s peak %.1f MiB, %.2f s (user %.2f s, system %.2f s); file %lld bytes, %lld allocated, tag %lld\n",
              name, static_cast<double>(run.peak_kib) / 1024, run.seconds, run.user, run.system,
              static_cast<long long>(state.size), static_cast<long long>(state.allocated),
              static_cast<long long>(state.tag_size));
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t size_mib = 2048;
  long limit_mib = 64;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--size-mb")) size_mib = std::atoll(argv[i + 1]);
    if (!std::strcmp(argv[i], "--limit-mb")) limit_mib = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--dir")) setenv("TMPDIR", argv[i + 1], 1);
  }
  testing_support::TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::int64_t size = size_mib * mib;

  // The grow case writes the whole file again beside the sparse one: room for that and more.
  struct statvfs fs {};
  const std::int64_t needed = 2 * size + 1024 * mib;
  if (statvfs(dir.path().c_str(), &fs) != 0) {
    std::printf("cannot tell the free space of %s\n", dir.path().c_str());
    return 2;
  }
  const std::int64_t free_bytes = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  if (free_bytes < needed) {
    std::printf("skipped: %lld MiB free in %s, %lld MiB needed\n", static_cast<long long>(free_bytes / mib),
                dir.path().c_str(), static_cast<long long>(needed / mib));
    return 0;
  }

  const std::string head = testing_support::mpeg_audio(edge_frames, 1);
  const std::string tail = testing_support::mpeg_audio(edge_frames, 2);
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const auto tail_at = static_cast<off_t>(size - static_cast<std::int64_t>(tail.size()));
    if (fd < 0 || pwrite(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
        ftruncate(fd, size) != 0 || pwrite(fd, tail.data(), tail.size(), tail_at) != static_cast<ssize_t>(tail.size()) ||
        ::close(fd) != 0) {
      std::printf("cannot make the sparse file %s\n", path.c_str());
      return 2;
    }
  }
  struct stat sparse {};
  ::stat(path.c_str(), &sparse);
  std::printf("%s: %lld MiB, %lld KiB allocated; limit %ld MiB a write\n", path.c_str(),
              static_cast<long long>(size / mib), static_cast<long long>(sparse.st_blocks / 2), limit_mib);

  const Run idle = in_child([] { return true; });
  std::printf("%-9s peak %.1f MiB (a child that does nothing)\n", "baseline", static_cast<double>(idle.peak_kib) / 1024);

  bool good = true;
  const auto write = [&path](const char* title) {
    return [&path, title] {
      const tags::TagInfo info = make_info(title);
      return tags::tag_lib_write(path.c_str(), &info, 1, 1) != 0;
    };
  };

  // No tag yet: it must grow, so the file is written anew and renamed over the old one.
  const Run grow = in_child(write("Grown"));
  const FileState grown = inspect(path, size, head, tail);
  print_run("grow", grow, grown);
  if (!grow.exited_ok || !grown.ok || grown.inode == sparse.st_ino) {
    std::printf("grow: the write failed or left the file wrong (written %d, intact %d, new file %d)\n", grow.exited_ok,
                grown.ok, grown.inode != sparse.st_ino);
    good = false;
  }

  // Now the tag has room: rewritten where it stands, the same file.
  const Run fit = in_child(write("In place"));
  const FileState fitted = inspect(path, size, head, tail);
  print_run("in place", fit, fitted);
  if (!fit.exited_ok || !fitted.ok || fitted.inode != grown.inode || fitted.size != grown.size) {
    std::printf("in place: the write failed or left the file wrong (written %d, intact %d, same file %d)\n",
                fit.exited_ok, fitted.ok, fitted.inode == grown.inode && fitted.size == grown.size);
    good = false;
  }

  for (const Run* run : {&grow, &fit}) {
    if (run->peak_kib > limit_mib * 1024) {
      std::printf("a peak of %.1f MiB is over the limit of %ld MiB\n", static_cast<double>(run->peak_kib) / 1024,
                  limit_mib);
      good = false;
    }
  }
  std::printf("%s\n", good ? "sparse file: memory stayed small" : "sparse file: FAILED");
  return good ? 0 : 1;
}
