// A stand-in for a power loss during an album write: the file system of a loop-mounted image is
// shut down at a random moment without flushing its log (the ioctl that ext4 and XFS share,
// "going down" without log flush), then mounted again, and every file must be its old self or
// its new self, its audio byte for byte the original's. A second kind of try shuts it down
// right after the write reported every file done: then every file must be new.
//
//   power_loss ext4|xfs [--tries N] [--files F] [--seed S] [--frames F]    (as root)

#include <fcntl.h>
#include <linux/ioctl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "stress_support.h"
#include "support/files.h"
#include "tags/tag_lib.h"

namespace {

using stress::audio_of;
using stress::make_info;
using stress::titles_of;
using stress::track;
using stress::write_album;
using testing_support::read_file;
using testing_support::write_file;

constexpr unsigned long going_down = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t without_log_flush = 0x2;

bool run(const std::string& command) { return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0; }

bool shut_down(const std::string& mount) {
  const int fd = ::open(mount.c_str(), O_RDONLY | O_DIRECTORY);
  std::uint32_t flags = without_log_flush;
  const bool done = fd >= 0 && ioctl(fd, going_down, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "ext4") != 0 && std::strcmp(argv[1], "xfs") != 0)) {
    std::fprintf(stderr, "usage: power_loss ext4|xfs [--tries N] [--files F] [--seed S] [--frames F]\n");
    return 64;
  }
  const std::string kind = argv[1];
  int files = 98;
  for (int i = 2; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
  const stress::Options options = stress::parse_options(argc - 1, argv + 1, "--tries", 50, 600);
  if (geteuid() != 0) {
    std::printf("power_loss on %s: skipped, mounting an image needs root\n", kind.c_str());
    return 0;
  }
  std::mt19937 rng(options.seed);

  testing_support::TempDir work;
  const std::string image = work / "image", mount = work / "mnt";
  std::filesystem::create_directory(mount);
  const std::string make = kind == "xfs" ? "mkfs.xfs -q -m reflink=1 " : "mkfs.ext4 -q -F ";
  if (!run("truncate -s 400M '" + image + "' && " + make + "'" + image + "'")) {
    std::printf("power_loss on %s: skipped, cannot make an image (scripts/bootstrap installs the tools)\n", kind.c_str());
    return 0;
  }
  const auto mount_image = [&] { return run("mount -o loop '" + image + "' '" + mount + "'"); };
  const auto unmount = [&] {
    if (!run("umount '" + mount + "'")) run("umount -l '" + mount + "'");
  };
  if (!mount_image()) {
    std::printf("power_loss on %s: skipped, cannot mount a loop device here\n", kind.c_str());
    return 0;
  }
  const std::string dir = mount + "/album";

  // Odd tracks without a tag (ours grows: new files), even ones with our tag (written in place).
  std::vector<std::string> audio, original;
  for (int n = 1; n <= files; ++n) audio.push_back(testing_support::mpeg_audio(options.frames, static_cast<std::uint32_t>(n)));
  {
    std::filesystem::create_directory(dir);
    for (int n = 1; n <= files; ++n) {
      write_file(track(dir, n), audio[n - 1]);
      const auto old = make_info("Old Title");
      if (n % 2 == 0) tags::tag_lib_write(track(dir, n).c_str(), &old, 1, 1);
      original.push_back(read_file(track(dir, n)));
    }
  }
  const auto restore = [&] {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    for (int n = 1; n <= files; ++n) write_file(track(dir, n), original[n - 1]);
    sync();
  };

  restore();
  auto start = std::chrono::steady_clock::now();
  write_album(dir, files, "New Title");
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::printf("on %s, %d files: a whole album write takes %lld us\n", kind.c_str(), files,
              static_cast<long long>(span.count()));

  int tries = 0, checked = 0, damaged = 0, missing = 0, not_new = 0, after_done = 0;
  for (int round = 0; round < options.runs * 2; ++round) {
    // Every other try shuts down right after the write is done.
    const bool when_done = round % 2 == 1;
    restore();
    std::uniform_int_distribution<long long> pick(0, span.count());
    const pid_t pid = fork();
    if (pid == 0) _exit(write_album(dir, files, "New Title") ? 0 : 1);
    int status = 0;
    if (when_done) {
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("round %d: the write failed before any shutdown\n", round);
        ++damaged;
      }
      shut_down(mount);
      ++after_done;
    } else {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(pick(rng));
      while (std::chrono::steady_clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) {
      }
      shut_down(mount);
      waitpid(pid, &status, 0);
      ++tries;
    }
    unmount();
    if (!mount_image()) {
      std::printf("round %d: the image cannot be mounted again\n", round);
      return 1;
    }
    for (int n = 1; n <= files; ++n) {
      ++checked;
      const std::string path = track(dir, n);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) {
        ++missing;
        std::printf("round %d: Track%02d is gone\n", round, n);
        continue;
      }
      const std::string title = titles_of(path).v2;
      if (audio_of(read_file(path)) != audio[n - 1] || (title != "New Title" && title != (n % 2 ? "" : "Old Title"))) {
        ++damaged;
        std::printf("round %d: Track%02d is neither old nor new (tag \"%s\")\n", round, n, title.c_str());
      } else if (when_done && title != "New Title") {
        ++not_new;
        std::printf("round %d: Track%02d lost its new tag though the write was done\n", round, n);
      }
    }
  }
  unmount();
  std::printf("%s: shutdowns during the write %d, right after it %d, files checked %d, damaged %d, missing %d, "
              "not new after done %d\n",
              kind.c_str(), tries, after_done, checked, damaged, missing, not_new);
  return damaged == 0 && missing == 0 && not_new == 0 ? 0 : 1;
}
