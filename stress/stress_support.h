#pragma once
// What the stress programs share: the record they write (fixed album fields, the title they
// vary), their options, and the audio of a written file.

#include <signal.h>
#include <sys/wait.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "support/tag_bytes.h"
#include "tags/tag_lib.h"

namespace stress {

inline tags::TagInfo make_info(const char* title) {
  return testing_support::make_record({.title = title, .artist = "Stress Artist", .album = "Stress Album"});
}

struct Options {
  int runs = 0;
  unsigned seed = static_cast<unsigned>(std::random_device{}());
  std::size_t frames = 12000;  // about 5 MB
};

// runs_flag N (how many runs), --seed S, --frames F; says the seed and the file size, so that
// a failing run can be repeated.
inline Options parse_options(int argc, char** argv, const char* runs_flag, int runs, std::size_t frames = 12000) {
  Options options;
  options.runs = runs;
  options.frames = frames;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], runs_flag)) options.runs = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seed")) options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    if (!std::strcmp(argv[i], "--frames")) options.frames = static_cast<std::size_t>(std::atol(argv[i + 1]));
  }
  std::printf("seed %u, %zu frames per file\n", options.seed, options.frames);
  return options;
}

// The audio of a file: what lies between its ID3v2 tag (with footer) and its ID3v1 tag.
inline std::string audio_of(const std::string& bytes) {
  const std::size_t begin = testing_support::id3v2_tag_size(bytes);
  std::size_t end = bytes.size();
  if (end >= begin + 128 && bytes.compare(end - 128, 3, "TAG") == 0) end -= 128;
  return begin <= end ? bytes.substr(begin, end - begin) : std::string();
}

// Waits for the child pid to end, for delay at most, then kills it with SIGKILL. True if it
// was killed.
inline bool kill_after(pid_t pid, std::chrono::microseconds delay) {
  const auto deadline = std::chrono::steady_clock::now() + delay;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

// The titles of a file's two tags as TagLib reads them ("" without a tag).
struct Titles {
  std::string v2, v1;
};

inline Titles titles_of(const std::string& path) {
  TagLib::MPEG::File file(path.c_str(), false);
  if (!file.isValid()) return {"<unreadable>", "<unreadable>"};
  auto* v2 = file.ID3v2Tag(false);
  auto* v1 = file.ID3v1Tag(false);
  return {v2 ? v2->title().to8Bit(true) : "", v1 ? v1->title().to8Bit(true) : ""};
}

// Track01.mp3 ... in dir.
inline std::string track(const std::string& dir, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/Track%02d.mp3", n);
  return dir + name;
}

// Tracks 1 to files of dir through one write group, as the write command writes them; true
// when every file was written.
inline bool write_album(const std::string& dir, int files, const char* title) {
  const auto info = make_info(title);
  const auto group = tags::begin_write_group();
  bool all = true;
  for (int n = 1; n <= files; ++n) {
    group->add(track(dir, n).c_str(), &info, 1, 1);
    if (group->full() || n == files)
      for (const platform::FileFault result : group->finish()) all = all && result == platform::FileFault::none;
  }
  return all;
}

}  // namespace stress
