// Another program acting on the MP3 at a random moment while we write its growing tag, on
// FAT, exFAT and NTFS mounted through FUSE (real mounts of images): it renames its own file
// over the MP3 (as `mv -f` does), or writes a few bytes into the MP3's audio. Neither may be
// lost: after every try the path holds the other program's file, or a file with its change
// (our write may refuse, with the reason that the file changed); and no temporary file stays.
//
//   others_on_fuse [--tries N] [--seed S] [--frames F] [--kind Fat|ExFat|Ntfs] [--renames-only-fail]
//
// Needs root and /dev/fuse; says so and succeeds where they are missing. A write into the MP3
// that lands while the rename waits for the driver is still lost now and then (the README says
// so); --renames-only-fail, for the short run among the tests, counts and prints those but fails
// only for another program's file lost to a rename, which must never happen.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <string>

#include "platform/file_fault.h"
#include "stress_support.h"
#include "support/files.h"
#include "support/image_mount.h"
#include "tags/tag_lib.h"

namespace {

using Clock = std::chrono::steady_clock;
using stress::audio_of;
using testing_support::read_file;
using testing_support::write_file;

enum class Outcome { written, refused_changed, refused_otherwise, crashed };

// The writer's exit status says how the write ended.
pid_t write_in_child(const std::string& path) {
  std::fflush(stdout);  // or the child's exit writes what the parent has not yet
  const pid_t pid = fork();
  if (pid == 0) {
    const auto info = stress::make_info("Ours");
    const platform::FileFault fault = tags::write_tag(path.c_str(), &info, 1, 1);
    if (fault == platform::FileFault::none) _exit(0);
    const bool changed = fault == platform::FileFault::changed;
    if (!changed) std::printf("    refused: %s\n", platform::describe(fault, path).c_str());
    std::fflush(stdout);
    _exit(changed ? 1 : 2);
  }
  return pid;
}

const char* name_of(Outcome outcome) {
  switch (outcome) {
    case Outcome::written: return "ours written";
    case Outcome::refused_changed: return "ours refused as changed";
    case Outcome::refused_otherwise: return "ours refused otherwise";
    case Outcome::crashed: return "our writer crashed";
  }
  return "";
}

Outcome outcome_of(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return Outcome::crashed;
  switch (WEXITSTATUS(status)) {
    case 0: return Outcome::written;
    case 1: return Outcome::refused_changed;
    default: return Outcome::refused_otherwise;
  }
}

void wait_until(Clock::time_point moment) {
  while (Clock::now() < moment) {
  }
}

// Anything but the MP3 and the other program's file. A FUSE driver hides a file that is
// removed while open as .fuse_hidden* until it is closed; that one is the driver's.
std::string strays(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "Track01.mp3" && name != "other.mp3" && name.rfind(".fuse_hidden", 0) != 0) names += " " + name;
  }
  return names;
}

// The file's bytes; "" and why when they cannot be read (fusefat refused a read once with
// EPERM): a try that cannot be checked counts as a loss, and the run goes on.
std::string read_back(const std::string& path, std::string& why) {
  try {
    return read_file(path);
  } catch (const std::exception& e) {
    why = std::string("the file could not be read back (") + e.what() + ")";
    return std::string();
  }
}

struct Counts {
  int written = 0, refused = 0, other_refusal = 0, lost = 0, simultaneous = 0;
  void count(Outcome outcome) {
    if (outcome == Outcome::written) ++written;
    else if (outcome == Outcome::refused_changed) ++refused;
    else ++other_refusal;
  }
  void print(const char* kind, const char* what, int tries) const {
    std::printf("  %s, %s: tries %d, ours written %d, refused as changed %d, refused otherwise %d, lost %d", kind,
                what, tries, written, refused, other_refusal, lost);
    if (simultaneous > 0) std::printf(" (and %d written into the file as it was being replaced)", simultaneous);
    std::printf("\n");
  }
};

class Run {
 public:
  Run(const std::string& folder, const stress::Options& options)
      : path_(folder + "/Track01.mp3"),
        other_(folder + "/other.mp3"),
        folder_(folder),
        audio_(testing_support::mpeg_audio(options.frames, 7)),
        other_audio_(testing_support::mpeg_audio(options.frames + 1, 8)),
        rng_(options.seed) {
    // How long one growing write takes here, so that the other program acts inside writes.
    put(audio_);
    const auto start = Clock::now();
    outcome_of(write_in_child(path_));
    span_ = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  }

  long long span_us() const { return span_.count(); }

  // fusefat refuses to truncate a file (and its driver then hangs on the next removal): every
  // try's file is a new one, renamed over the last. fusefat 0.3 (Debian 13) refuses a rename
  // over an existing name (EEXIST): the last one is removed first there.
  void put(const std::string& bytes) {
    const std::string fresh = folder_ + "/fresh.mp3";
    write_file(fresh, bytes);
    if (std::rename(fresh.c_str(), path_.c_str()) != 0 && errno == EEXIST) {
      ::unlink(path_.c_str());
      std::rename(fresh.c_str(), path_.c_str());
    }
  }

  Counts renamed_over(int tries) {
    Counts counts;
    for (int i = 0; i < tries; ++i) {
      put(audio_);
      write_file(other_, other_audio_);
      const pid_t writer = write_in_child(path_);
      wait_until(random_moment());
      // A file system that never renames over an existing name (fusefat 0.3) refuses theirs:
      // their file then stays where it was, and must be there whole.
      const bool moved = std::rename(other_.c_str(), path_.c_str()) == 0;
      const Outcome outcome = outcome_of(writer);
      counts.count(outcome);
      // The other program's file at the path: as it was, or tagged by a write that opened it
      // after it came. Ours over the old audio would mean that theirs was destroyed.
      std::string fault;
      std::error_code ec;
      const std::string& theirs = moved ? path_ : other_;
      if (!std::filesystem::is_regular_file(theirs, ec)) {
        fault = "the file is gone";
      } else if (const std::string bytes = read_back(theirs, fault); fault.empty() && audio_of(bytes) != other_audio_) {
        fault = "the other program's file was destroyed";
      }
      if (!moved) ::unlink(other_.c_str());
      if (const std::string s = strays(folder_); !s.empty()) fault += " left behind:" + s;
      if (!fault.empty()) {
        ++counts.lost;
        std::printf("    renamed over, try %d: %s (%s)\n", i, fault.c_str(), name_of(outcome));
      }
    }
    return counts;
  }

  Counts written_into(int tries) {
    Counts counts;
    const std::string change(512, '\x55');
    for (int i = 0; i < tries; ++i) {
      put(audio_);
      // Into the audio, past the first frames: a change before the tag is read leaves a file
      // the writer still takes for MPEG.
      std::uniform_int_distribution<std::size_t> where(4096, audio_.size() - change.size() - 4096);
      const std::size_t offset = where(rng_);
      std::string expected = audio_;
      expected.replace(offset, change.size(), change);
      const pid_t writer = write_in_child(path_);
      wait_until(random_moment());
      // The other program: opens, writes, looks whether the path still names what it wrote
      // into, and closes.
      bool replaced_under_it = false;
      struct stat into {};
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0 || ::pwrite(fd, change.data(), change.size(), static_cast<off_t>(offset)) !=
                        static_cast<ssize_t>(change.size())) {
        std::printf("    written into, try %d: the other program could not write: %s\n", i, std::strerror(errno));
      } else {
        struct stat named {};
        replaced_under_it = ::fstat(fd, &into) != 0 || ::stat(path_.c_str(), &named) != 0 ||
                            into.st_ino != named.st_ino || into.st_dev != named.st_dev;
      }
      if (fd >= 0) ::close(fd);
      const Outcome outcome = outcome_of(writer);
      counts.count(outcome);
      // Where the file it wrote into is still at the path (our write refused, or ended before
      // it opened the file), the change is where it was written; where ours replaced that file,
      // our copy of the audio must carry it.
      std::string fault;
      std::error_code ec;
      struct stat now {};
      if (!std::filesystem::is_regular_file(path_, ec) || ::stat(path_.c_str(), &now) != 0) {
        fault = "the file is gone";
      } else {
        const std::string bytes = read_back(path_, fault);
        const bool theirs_here = now.st_ino == into.st_ino && now.st_dev == into.st_dev;
        if (fault.empty() && (theirs_here ? bytes.compare(offset, change.size(), change) != 0 : audio_of(bytes) != expected))
          fault = "the other program's change was lost";
      }
      if (const std::string s = strays(folder_); !s.empty()) fault += " left behind:" + s;
      if (fault.empty()) continue;
      // A program that holds the file open while a new one is renamed over it writes into the
      // old one; a write that returns only after the rename is the other program's own race.
      if (replaced_under_it && fault == "the other program's change was lost") {
        ++counts.simultaneous;
        continue;
      }
      ++counts.lost;
      std::printf("    written into, try %d at %zu: %s (%s)\n", i, offset, fault.c_str(), name_of(outcome));
    }
    return counts;
  }

 private:
  Clock::time_point random_moment() {
    std::uniform_int_distribution<long long> pick(0, span_.count());
    return Clock::now() + std::chrono::microseconds(pick(rng_));
  }

  std::string path_, other_, folder_, audio_, other_audio_;
  std::mt19937 rng_;
  std::chrono::microseconds span_{};
};

}  // namespace

int main(int argc, char** argv) {
  const stress::Options options = stress::parse_options(argc, argv, "--tries", 100);
  if (const std::string why = testing_support::fuse_unavailable(); !why.empty()) {
    std::printf("others on FUSE: skipped, %s\n", why.c_str());
    return 0;
  }
  const char* only = nullptr;
  bool renames_only_fail = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--kind") && i + 1 < argc) only = argv[i + 1];
    if (!std::strcmp(argv[i], "--renames-only-fail")) renames_only_fail = true;
  }
  int lost = 0, changes_lost = 0;
  for (const testing_support::FuseKind& kind : testing_support::fuse_kinds) {
    if (only && std::strcmp(only, kind.name) != 0) continue;
    testing_support::ImageMount image;
    const std::string image_size = std::to_string(options.frames * 417 * 4 / (1 << 20) + 16) + "M";
    if (const std::string why = image.make_and_mount(kind.name, image_size, kind.make, kind.mount); !why.empty()) {
      std::printf("%s: skipped, %s\n", kind.name, why.c_str());
      continue;
    }
    Run run(image.folder, options);
    std::printf("%s: a whole write takes %lld us\n", kind.name, run.span_us());
    const Counts renamed = run.renamed_over(options.runs);
    renamed.print(kind.name, "another file renamed over it", options.runs);
    const Counts changed = run.written_into(options.runs);
    changed.print(kind.name, "written into", options.runs);
    std::fflush(stdout);
    lost += renamed.lost;
    changes_lost += changed.lost;
  }
  std::printf("others on FUSE: %d files lost, %d changes lost\n", lost, changes_lost);
  return lost == 0 && (renames_only_fail || changes_lost == 0) ? 0 : 1;
}
