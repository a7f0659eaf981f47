// Writes tags in child processes and kills them with SIGKILL at random moments, then
// checks that the file is whole: at its path, its audio byte for byte the original's,
// its tag the old one or the new one, and any file left beside it named as ours.
//
// The tag is what a player reads first, the ID3v2 tag. An in-place write changes two
// places (the ID3v2 tag at the start, the ID3v1 tag at the end) and no file system makes
// that one step: a kill between them leaves the ID3v2 tag new and the ID3v1 tag old. That
// is counted and reported as "tags mixed", and the next write must mend it.
//
// With --worker-thread (last), each write runs on a thread of its own, as the windows run it,
// while the child's first thread waits for it.
//
//   killed_writes [--kills N] [--seed S] [--frames F] [--worker-thread]

#include <signal.h>
#include <sys/wait.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "stress_support.h"
#include "tags/tag_lib.h"

namespace {

using testing_support::read_file;
using testing_support::write_file;
using stress::audio_of;

using stress::make_info;
using stress::titles_of;
using stress::Titles;

bool on_worker_thread = false;

// Runs one write in a child; kills it after delay unless it ends first. True if it was killed.
bool write_in_child(const std::string& path, const char* title, std::chrono::microseconds delay) {
  const pid_t pid = fork();
  if (pid == 0) {
    const auto info = make_info(title);
    int written = 0;
    const auto write = [&] { written = tags::tag_lib_write(path.c_str(), &info, 1, 1); };
    if (on_worker_thread) {
      std::thread(write).join();
    } else {
      write();
    }
    _exit(written ? 0 : 1);
  }
  return stress::kill_after(pid, delay);
}

struct Scenario {
  const char* name;
  std::string original;  // file contents before the write
  std::string old_title;
};

}  // namespace

int main(int argc, char** argv) {
  const stress::Options options = stress::parse_options(argc, argv, "--kills", 300);
  on_worker_thread = argc > 1 && std::strcmp(argv[argc - 1], "--worker-thread") == 0;
  const int kills_wanted = options.runs;
  const std::size_t frames = options.frames;
  std::mt19937 rng(options.seed);

  testing_support::TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(frames, 7);

  // Starting states: no tag (the tag must grow), and a tag written by us (it fits in place).
  std::vector<Scenario> scenarios;
  scenarios.push_back({"grow", audio, ""});
  write_file(path, audio);
  {
    const auto info = make_info("Old Title");
    if (!tags::tag_lib_write(path.c_str(), &info, 1, 1)) {
      std::printf("cannot write a first tag\n");
      return 2;
    }
  }
  scenarios.push_back({"in place", read_file(path), "Old Title"});

  // How long a whole write takes in each state, so that kills land inside it.
  std::vector<std::chrono::microseconds> spans;
  for (const auto& s : scenarios) {
    write_file(path, s.original);
    const auto start = std::chrono::steady_clock::now();
    write_in_child(path, "New Title", std::chrono::seconds(30));
    spans.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    std::printf("%-8s a whole write takes %lld us\n", s.name, static_cast<long long>(spans.back().count()));
  }

  int kills = 0, completed = 0, checked = 0, damaged = 0, mixed = 0;
  for (int round = 0; kills < kills_wanted && round < kills_wanted * 4; ++round) {
    const std::size_t which = static_cast<std::size_t>(round) % scenarios.size();
    const Scenario& s = scenarios[which];
    write_file(path, s.original);
    std::uniform_int_distribution<long long> pick(0, spans[which].count());
    const bool killed = write_in_child(path, "New Title", std::chrono::microseconds(pick(rng)));
    killed ? ++kills : ++completed;

    ++checked;
    std::string fault;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      fault = "the file is gone";
    } else {
      const std::string now = read_file(path);
      const Titles t = titles_of(path);
      const auto old_or_new = [&](const std::string& title) { return title == s.old_title || title == "New Title"; };
      if (audio_of(now) != audio) fault = "the audio changed";
      else if (!old_or_new(t.v2) || !old_or_new(t.v1)) fault = "the tag reads as " + t.v2 + " / " + t.v1;
      else if (t.v2 != t.v1) ++mixed;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name != "Track01.mp3" && name.find("tunaro") == std::string::npos) fault += " stray file " + name;
    }
    // The next write of the file finishes the job and clears what a killed one left.
    const auto info = make_info("Final");
    if (fault.empty() && !tags::tag_lib_write(path.c_str(), &info, 1, 1)) fault = "the next write failed";
    if (fault.empty() && std::distance(std::filesystem::directory_iterator(dir.path()), {}) != 1)
      fault = "a temporary file outlived the next write";
    if (fault.empty() && (titles_of(path).v2 != "Final" || titles_of(path).v1 != "Final" ||
                          audio_of(read_file(path)) != audio))
      fault = "the next write did not produce the new tag over the same audio";
    if (!fault.empty()) {
      ++damaged;
      std::printf("round %d (%s, %s): %s\n", round, s.name, killed ? "killed" : "completed", fault.c_str());
    }
  }
  std::printf("kills %d, writes completed %d, files checked %d, files damaged %d, tags mixed (mended by the next write) %d\n",
              kills, completed, checked, damaged, mixed);
  return damaged == 0 && kills > 0 ? 0 : 1;
}
