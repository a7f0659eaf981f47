// Times the whole write command on an album, headless, against two reference points:
//   floor (a):    per file open + pwrite of 4 KiB + close + rename
//   baseline (b): per file a plain copy beside it (64 KiB buffer) + fsync + rename over it
//
//   write_command_bench [--files N] [--reps R] [--frames F]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "support/files.h"
#include "support/tag_bytes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::write_file;

// Answers every question Yes, chooses the queued paths, counts error boxes.
class YesShell : public toolkit::Shell {
 public:
  std::vector<std::string> paths;
  int errors = 0;
  bool run_open_dialog(toolkit::OpenDialog& dialog) override {
    if (paths.empty()) return false;
    dialog.file_name = paths.front();
    paths.erase(paths.begin());
    return true;
  }
  toolkit::Answer message_box(std::string_view text, std::string_view, toolkit::Icon icon, toolkit::Buttons) override {
    if (icon == toolkit::Icon::error) {
      ++errors;
      std::fprintf(stderr, "error box: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    return toolkit::Answer::yes;
  }
};

struct IoCounters {
  long long wchar = 0, write_bytes = 0;
};

IoCounters read_io() {
  IoCounters io;
  std::ifstream in("/proc/self/io");
  std::string key;
  long long value = 0;
  while (in >> key >> value) {
    if (key == "wchar:") io.wchar = value;
    if (key == "write_bytes:") io.write_bytes = value;
  }
  return io;
}

std::string track_name(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "Track%02d.mp3", n);
  return name;
}

std::string asx_for(int files) {
  std::string asx = "<ASX version=\"3.0\">\r\n<Param Name=\"Artist\" Value=\"Bench Artist\"/>\r\n"
                    "<Param Name=\"Name\" Value=\"Bench Album\"/>\r\n<Param Name=\"Style\" Value=\"Pop\"/>\r\n";
  for (int i = 0; i < files; ++i) {
    asx += "<Entry>\r\n<Param Name=\"Name\" Value=\"Tune number " + std::to_string(i + 1) + "\"/>\r\n";
    asx += "<Param Name=\"OriginalIndex\" Value=\"" + std::to_string(i) + "\"/>\r\n</Entry>\r\n";
  }
  return asx + "</ASX>\r\n";
}

// A minimal ID3v2.3 tag holding one TIT2 frame, followed by padding bytes.
std::string id3v2_tag(const std::string& title, std::size_t padding) {
  std::string frame = "TIT2";
  const std::size_t body = title.size() + 1;
  frame += std::string{static_cast<char>(body >> 24), static_cast<char>(body >> 16), static_cast<char>(body >> 8),
                       static_cast<char>(body)};
  frame += std::string(2, '\0') + '\0' + title;
  const std::size_t size = frame.size() + padding;
  return testing_support::id3v2_header(size) + frame + std::string(padding, '\0');
}

struct Stats {
  double median = 0, min = 0, max = 0;
};

Stats stats(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

// A series holds at most the numbers 00 to 98: an album of 99 files starts at 00.
int first_number(int files) { return files < 99 ? 1 : 0; }

class Album {
 public:
  Album(const std::string& root, int files, const std::string& prefix, std::size_t frames)
      : dir_(root + "/album"), pristine_(root + "/pristine"), files_(files), first_(first_number(files)) {
    fs::create_directories(dir_);
    fs::create_directories(pristine_);
    for (int n = first_; n < first_ + files; ++n)
      write_file(pristine_ + "/" + track_name(n), prefix + testing_support::mpeg_audio(frames, static_cast<unsigned>(n + 1)));
    write_file(dir_ + "/album.asx", asx_for(files));
  }
  // Puts the folder back to its starting state, in page cache.
  void restore() const {
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().extension() != ".asx") fs::remove(entry.path());
    for (int n = first_; n < first_ + files_; ++n)
      fs::copy_file(pristine_ + "/" + track_name(n), dir_ + "/" + track_name(n), fs::copy_options::overwrite_existing);
    sync();
  }
  const std::string& dir() const { return dir_; }
  int files() const { return files_; }
  int first() const { return first_; }
  std::string track(int i) const { return dir_ + "/" + track_name(first_ + i); }

 private:
  std::string dir_, pristine_;
  int files_, first_;
};

double run_command(const Album& album) {
  YesShell shell;
  TfrmMain form(shell);
  form.FormCreate();
  shell.paths = {album.dir() + "/album.asx", album.track(0)};
  form.sbtnASXClick();
  form.sbtnMP3Click();
  form.edtYear.set_text("2001");
  form.cmbRename.set_item_index(1);
  const auto start = Clock::now();
  form.sbtnExecClick();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (shell.errors) {
    std::fprintf(stderr, "the write command reported %d errors: the figures would mean nothing\n", shell.errors);
    std::exit(1);
  }
  return ms;
}

double run_floor(const Album& album) {
  const std::string block(4096, 'x');
  const auto start = Clock::now();
  for (int n = 0; n < album.files(); ++n) {
    const std::string path = album.track(n);
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0 || pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size())) std::abort();
    close(fd);
    if (rename(path.c_str(), (album.dir() + "/renamed" + std::to_string(n) + ".mp3").c_str()) != 0) std::abort();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double run_baseline(const Album& album) {
  std::vector<char> buffer(64 * 1024);
  const auto start = Clock::now();
  for (int n = 0; n < album.files(); ++n) {
    const std::string path = album.track(n);
    const std::string temp = path + ".new";
    const int in = open(path.c_str(), O_RDONLY);
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || write(out, buffer.data(), 4096) != 4096) std::abort();
    for (ssize_t got; (got = read(in, buffer.data(), buffer.size())) > 0;)
      if (write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
    if (fsync(out) != 0) std::abort();
    close(in);
    close(out);
    if (rename(temp.c_str(), path.c_str()) != 0) std::abort();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Peak resident memory of a process that runs the command once, in KiB.
long peak_memory_of_command(const Album& album) {
  const pid_t pid = fork();
  if (pid == 0) {
    run_command(album);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

Stats measure(const Album& album, int reps, const std::function<double(const Album&)>& run) {
  std::vector<double> times;
  for (int r = 0; r < reps; ++r) {
    album.restore();
    times.push_back(run(album));
  }
  return stats(times);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {12, 99};
  int reps = 5;
  std::size_t frames = 9600;  // about 4 MB a file
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--files")) counts = {std::atoi(argv[i + 1])};
    if (!std::strcmp(argv[i], "--reps")) reps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) frames = static_cast<std::size_t>(std::atol(argv[i + 1]));
  }
  testing_support::TempDir root;
  struct State {
    const char* name;
    std::string prefix;
  };
  const State states[] = {{"no tag", ""},
                          {"tag with room", id3v2_tag("Old title", 4096)},
                          {"tag, no padding", id3v2_tag("Old title", 0)}};

  std::printf("%-4s %-16s %12s %12s %12s %8s %8s %14s %14s %9s\n", "N", "state", "ours ms", "floor ms", "base ms",
              "x floor", "x base", "written/file", "disk/file", "peak KiB");
  for (const int n : counts) {
    for (const auto& state : states) {
      Album album(root.path() + "/" + std::to_string(n) + state.name, n, state.prefix, frames);
      const Stats floor = measure(album, reps, run_floor);
      const Stats base = measure(album, reps, run_baseline);
      // Bytes written by one run of the command, read from the kernel's counters.
      album.restore();
      const IoCounters before = read_io();
      run_command(album);
      const IoCounters after = read_io();
      const Stats ours = measure(album, reps, run_command);
      album.restore();
      const long peak_kib = peak_memory_of_command(album);
      std::printf("%-4d %-16s %5.1f [%4.1f-%4.1f] %5.1f [%4.1f-%4.1f] %5.1f [%4.1f-%4.1f] %8.2f %8.2f %14lld %14lld %9ld\n", n,
                  state.name, ours.median, ours.min, ours.max, floor.median, floor.min, floor.max, base.median,
                  base.min, base.max, ours.median / floor.median, ours.median / base.median,
                  (after.wchar - before.wchar) / n, (after.write_bytes - before.write_bytes) / n, peak_kib);
      fs::remove_all(album.dir() + "/..");
    }
  }
  return 0;
}
