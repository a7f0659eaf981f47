// Times tag_lib_write alone on files whose tag has room, the case that should cost little
// more than the write itself; small enough to run under a profiler.
//
//   in_place_write_bench [--files N] [--rounds R] [--frames F]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/tag_bytes.h"
#include "tags/tag_lib.h"

namespace {

using Clock = std::chrono::steady_clock;

// An ID3v2.3 tag holding one TIT2 frame and 4 KiB of padding.
std::string tag_with_room() {
  const std::string title = "Old title";
  std::string frame = "TIT2";
  const std::size_t body = title.size() + 1;
  frame += std::string{0, 0, 0, static_cast<char>(body)};
  frame += std::string(2, '\0') + '\0' + title;
  const std::size_t size = frame.size() + 4096;
  return testing_support::id3v2_header(size) + frame + std::string(4096, '\0');
}

void fill(char* field, std::size_t size, const std::string& text) {
  std::snprintf(field, size, "%s", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int files = 99;
  int rounds = 20;
  std::size_t frames = 9600;  // about 4 MB a file
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) frames = static_cast<std::size_t>(std::atol(argv[i + 1]));
  }
  testing_support::TempDir dir;
  std::vector<std::string> paths;
  std::vector<tags::TagInfo> infos(static_cast<std::size_t>(files));
  for (int n = 0; n < files; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/Track%02d.mp3", n);
    paths.push_back(dir.path() + name);
    testing_support::write_file(paths.back(), tag_with_room() + testing_support::mpeg_audio(frames, n + 1u));
    tags::TagInfo& info = infos[static_cast<std::size_t>(n)];
    info = {};
    fill(info.title, sizeof info.title, "Tune number " + std::to_string(n + 1));
    fill(info.artist, sizeof info.artist, "Bench Artist");
    fill(info.album, sizeof info.album, "Bench Album");
    fill(info.year, sizeof info.year, "2001");
    std::snprintf(info.comment, sizeof info.comment, "Track%02d", n + 1);
    info.genre_number = 13;
    fill(info.genre_name, sizeof info.genre_name, "Pop");
  }
  sync();  // the files' writeback would otherwise run during the timing
  tags::tag_lib_init();
  std::vector<double> per_write;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (int n = 0; n < files; ++n) {
      if (tags::tag_lib_write(paths[static_cast<std::size_t>(n)].c_str(), &infos[static_cast<std::size_t>(n)], 1, 1) == 0) {
        std::fprintf(stderr, "write failed: %s\n", paths[static_cast<std::size_t>(n)].c_str());
        return 1;
      }
    }
    per_write.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / files);
  }
  tags::tag_lib_release();
  std::sort(per_write.begin(), per_write.end());
  std::printf("tag_lib_write in place, %d files: median %.1f us, min %.1f us, max %.1f us per file\n", files,
              per_write[per_write.size() / 2], per_write.front(), per_write.back());
  return 0;
}
