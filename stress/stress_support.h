#pragma once
// What the stress programs share: the record they write (fixed album fields, the title they
// vary), their options, and the audio of a written file.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "support/tag_bytes.h"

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

}  // namespace stress
