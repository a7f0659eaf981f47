// Writes the tags of a whole album through one write group (one flush for the album) in a
// child process and kills it with SIGKILL at a random moment, then checks every file: at its
// path, its audio byte for byte the original's, its tag the old one or the new one, and any
// file left beside it named as ours. The next write of the album must then succeed and
// remove every leftover.
//
// Half the album has no tag (ours must grow: new files swapped in after the one flush), half a
// tag with room (written in place). As in killed_writes, an in-place write is two regions: a
// kill between them leaves the ID3v2 tag new and the ID3v1 tag old ("tags mixed"), which the
// next write mends.
//
//   killed_albums [--kills N] [--files F] [--seed S] [--frames F]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
using stress::Titles;
using testing_support::read_file;
using testing_support::write_file;

// Runs one album write in a child; kills it after delay unless it ends first. True if killed.
bool write_in_child(const std::string& dir, int files, std::chrono::microseconds delay) {
  const pid_t pid = fork();
  if (pid == 0) _exit(write_album(dir, files, "New Title") ? 0 : 1);
  return stress::kill_after(pid, delay);
}

}  // namespace

int main(int argc, char** argv) {
  int files = 98;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
  // Small files (about 250 KB): an album of 98 is restored before every kill.
  const stress::Options options = stress::parse_options(argc, argv, "--kills", 200, 600);
  std::mt19937 rng(options.seed);

  testing_support::TempDir dir;
  // The starting album: odd tracks without a tag, even ones with our tag "Old Title".
  std::vector<std::string> audio, original;
  for (int n = 1; n <= files; ++n) {
    audio.push_back(testing_support::mpeg_audio(options.frames, static_cast<std::uint32_t>(n)));
    write_file(track(dir.path(), n), audio.back());
    const auto old = make_info("Old Title");
    if (n % 2 == 0 && !tags::tag_lib_write(track(dir.path(), n).c_str(), &old, 1, 1)) {
      std::printf("cannot write a first tag\n");
      return 2;
    }
    original.push_back(read_file(track(dir.path(), n)));
  }
  const auto restore = [&] {
    for (int n = 1; n <= files; ++n) write_file(track(dir.path(), n), original[n - 1]);
  };

  restore();
  const auto start = std::chrono::steady_clock::now();
  write_in_child(dir.path(), files, std::chrono::seconds(60));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::printf("%d files: a whole album write takes %lld us\n", files, static_cast<long long>(span.count()));

  int kills = 0, completed = 0, checked = 0, damaged = 0, missing = 0, mixed = 0, rounds_failed = 0;
  for (int round = 0; kills < options.runs && round < options.runs * 4; ++round) {
    restore();
    std::uniform_int_distribution<long long> pick(0, span.count());
    const bool killed = write_in_child(dir.path(), files, std::chrono::microseconds(pick(rng)));
    killed ? ++kills : ++completed;

    std::string fault;
    for (int n = 1; n <= files; ++n) {
      ++checked;
      const std::string path = track(dir.path(), n);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) {
        ++missing;
        fault += " Track" + std::to_string(n) + " is gone;";
        continue;
      }
      const Titles t = titles_of(path);
      const std::string old_title = n % 2 == 0 ? "Old Title" : "";
      const auto old_or_new = [&](const std::string& title) { return title == old_title || title == "New Title"; };
      if (audio_of(read_file(path)) != audio[n - 1]) {
        ++damaged;
        fault += " Track" + std::to_string(n) + ": the audio changed;";
      } else if (!old_or_new(t.v2) || !old_or_new(t.v1)) {
        ++damaged;
        fault += " Track" + std::to_string(n) + ": the tag reads as " + t.v2 + " / " + t.v1 + ";";
      } else if (t.v2 != t.v1) {
        ++mixed;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Track", 0) != 0 && name.find("tunaro") == std::string::npos) fault += " stray file " + name;
    }
    // The next write of the album finishes the job and clears what the killed one left.
    if (fault.empty() && !write_album(dir.path(), files, "Final")) fault = "the next write failed";
    if (fault.empty() && std::distance(std::filesystem::directory_iterator(dir.path()), {}) != files)
      fault = "a temporary file outlived the next write";
    for (int n = 1; fault.empty() && n <= files; ++n) {
      const std::string path = track(dir.path(), n);
      if (titles_of(path).v2 != "Final" || titles_of(path).v1 != "Final" || audio_of(read_file(path)) != audio[n - 1])
        fault = "the next write did not produce the new tag over the same audio (Track" + std::to_string(n) + ")";
    }
    if (!fault.empty()) {
      ++rounds_failed;
      std::printf("round %d (%s):%s\n", round, killed ? "killed" : "completed", fault.c_str());
    }
  }
  std::printf("kills %d, album writes completed %d, files checked %d, files damaged %d, files missing %d, "
              "rounds failed %d, tags mixed (mended by the next write) %d\n",
              kills, completed, checked, damaged, missing, rounds_failed, mixed);
  return rounds_failed == 0 && kills > 0 ? 0 : 1;
}
