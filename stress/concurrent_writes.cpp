// Writes that other writers meet: two processes write the tag of the same file at once, and
// another program replaces the file (as `mv -f other.mp3 Track01.mp3` does) at a random moment
// during our write. Every try must end with no file lost: nothing truncated or gone, the
// audio whole, the other program's file never overwritten with our copy of the old one, and
// no temporary file left behind.
//
//   concurrent_writes [--tries N] [--seed S] [--frames F]

#include <sys/wait.h>
#include <taglib/id3v1tag.h>
#include <taglib/mpegfile.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "stress_support.h"
#include "support/files.h"
#include "tags/tag_lib.h"

namespace {

using testing_support::read_file;
using testing_support::write_file;
using stress::audio_of;

std::string id3v1_title(const std::string& path) {
  TagLib::MPEG::File file(path.c_str(), false);
  auto* v1 = file.isValid() ? file.ID3v1Tag(false) : nullptr;
  return v1 ? v1->title().to8Bit(true) : std::string();
}

pid_t write_in_child(const std::string& path, const char* title) {
  const pid_t pid = fork();
  if (pid == 0) {
    const auto info = stress::make_info(title);
    _exit(tags::tag_lib_write(path.c_str(), &info, 1, 1) ? 0 : 1);
  }
  return pid;
}

bool succeeded(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Anything but the file itself (and the other program's file while it waits to be moved).
std::string strays(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "Track01.mp3" && name != "other.mp3") names += " " + name;
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const stress::Options options = stress::parse_options(argc, argv, "--tries", 100);
  const int tries = options.runs;
  const std::size_t frames = options.frames;
  std::mt19937 rng(options.seed);
  testing_support::TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string other = dir / "other.mp3";
  const std::string audio = testing_support::mpeg_audio(frames, 7);
  const std::string other_audio = testing_support::mpeg_audio(frames + 1, 8);

  // Two writers of one untagged file: both tags must grow, both write a new file.
  int lost = 0, both_wrote = 0, failed = 0;
  for (int i = 0; i < tries; ++i) {
    write_file(path, audio);
    const pid_t a = write_in_child(path, "Writer A");
    const pid_t b = write_in_child(path, "Writer B");
    const bool a_ok = succeeded(a), b_ok = succeeded(b);
    a_ok && b_ok ? ++both_wrote : ++failed;
    std::string fault;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) fault = "the file is gone";
    else if (audio_of(read_file(path)) != audio) fault = "the audio changed";
    else if (const std::string t = id3v1_title(path); t != "Writer A" && t != "Writer B") fault = "the tag reads " + t;
    if (const std::string s = strays(dir.path()); !s.empty()) fault += " left behind:" + s;
    if (!fault.empty()) {
      ++lost;
      std::printf("two writers, try %d: %s\n", i, fault.c_str());
    }
  }
  std::printf("two writers: tries %d, both wrote %d, a write failed %d, files lost %d\n", tries, both_wrote, failed, lost);
  const int lost_two = lost;

  // How long one growing write takes, so that the replacements land inside writes.
  write_file(path, audio);
  auto start = std::chrono::steady_clock::now();
  succeeded(write_in_child(path, "Timing"));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::printf("a whole write takes %lld us\n", static_cast<long long>(span.count()));

  lost = 0;
  int ours_kept = 0, refused = 0;
  for (int i = 0; i < tries; ++i) {
    write_file(path, audio);
    write_file(other, other_audio);
    std::uniform_int_distribution<long long> pick(0, span.count());
    const pid_t writer = write_in_child(path, "Ours");
    const auto moment = std::chrono::steady_clock::now() + std::chrono::microseconds(pick(rng));
    while (std::chrono::steady_clock::now() < moment) {
    }
    std::rename(other.c_str(), path.c_str());
    succeeded(writer) ? ++ours_kept : ++refused;
    // The other program's file must be at the path: as it was, or tagged by a write that
    // opened it after it arrived. Ours over the old audio would mean theirs was lost.
    std::string fault;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) fault = "the file is gone";
    else if (audio_of(read_file(path)) != other_audio) fault = "the other program's file was overwritten";
    if (const std::string s = strays(dir.path()); !s.empty()) fault += " left behind:" + s;
    if (!fault.empty()) {
      ++lost;
      std::printf("replaced during the write, try %d: %s\n", i, fault.c_str());
    }
  }
  std::printf("replaced during the write: tries %d, our write succeeded %d, refused (result 0) %d, files lost %d\n",
              tries, ours_kept, refused, lost);
  return lost_two == 0 && lost == 0 ? 0 : 1;
}
