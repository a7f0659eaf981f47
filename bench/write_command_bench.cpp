// Times the whole write command on an album, as the process a script runs (tunaro --write),
// against reference points on the same files in the same run, medians in ms:
//   floor:    per file open + pwrite of 4 KiB + close + rename
//   synced:   the same with an fsync before the rename
//   copy:     per file a plain copy beside it (64 KiB buffer) + fsync + rename over it
//   taglib:   TagLib's own writer as one process (taglib_job), in place
//   mutagen:  mutagen as one process (mutagen_job.py)
//   kid3-cli: kid3-cli as one process
// Each tagger writes the same six frames as ID3v2.3 and an ID3v1 tag, then renames mode 1.
// A tool that is not installed shows "-". Peak memory is that of the tunaro process.
//
//   write_command_bench [--files N] [--reps R] [--frames F] [--grow-only] [--label L]

#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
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

#include "support/files.h"
#include "support/tag_bytes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::write_file;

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

// Shares the blocks where the file system can, so that restoring 400 MB takes no time there.
void copy(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) std::abort();
  const bool shared = ioctl(out, FICLONE, in) == 0;
  close(in);
  close(out);
  if (!shared) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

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
    for (int n = first_; n < first_ + files_; ++n) copy(pristine_ + "/" + track_name(n), dir_ + "/" + track_name(n));
    sync();
  }
  const std::string& dir() const { return dir_; }
  std::string title(int i) const { return "Tune number " + std::to_string(i + 1); }
  int files() const { return files_; }
  int first() const { return first_; }
  std::string track(int i) const { return dir_ + "/" + track_name(first_ + i); }

 private:
  std::string dir_, pristine_;
  int files_, first_;
};

// Runs args as a process; its wall time in ms, or a negative time when it cannot be run or
// fails. peak_kib receives its peak resident memory.
double run_process(std::vector<std::string> args, long* peak_kib = nullptr) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (peak_kib) *peak_kib = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

long tunaro_peak_kib = 0;

double run_tunaro(const Album& album) {
  return run_process({TUNARO_EXE, "--write", "--rename", "1", "--year", "2001", "--yes", album.dir() + "/album.asx",
                      album.track(0)},
                     &tunaro_peak_kib);
}

// The other taggers' arguments: the album fields, then FILE:TITLE per file.
std::vector<std::string> job(const Album& album, std::vector<std::string> command) {
  for (const char* field : {"Bench Artist", "Bench Album", "2001", "Pop"}) command.push_back(field);
  for (int n = 0; n < album.files(); ++n) command.push_back(album.track(n) + ":" + album.title(n));
  return command;
}

double run_taglib(const Album& album) { return run_process(job(album, {TAGLIB_JOB})); }
double run_mutagen(const Album& album) { return run_process(job(album, {"/usr/bin/python3", MUTAGEN_JOB})); }

double run_kid3(const Album& album) {
  std::vector<std::string> command{"kid3-cli"};
  for (int n = 0; n < album.files(); ++n) {
    const std::string name = fs::path(album.track(n)).filename().string();
    command.insert(command.end(), {"-c", "select none", "-c", "select '" + name + "'"});
    for (const char* tag : {"1", "2"}) {
      for (const auto& [frame, value] : {std::pair<std::string, std::string>{"title", album.title(n)},
                                         {"artist", "Bench Artist"}, {"album", "Bench Album"}, {"date", "2001"},
                                         {"comment", "Track" + std::string(n < 9 ? "0" : "") + std::to_string(n + 1)},
                                         {"genre", "Pop"}}) {
        command.push_back("-c");
        command.push_back("set " + frame + " '" + value + "' " + tag);
      }
    }
  }
  command.insert(command.end(), {"-c", "select all", "-c", "fromtag '(%{artist})%{title}' 2", "-c", "save",
                                 album.dir()});
  return run_process(command);
}

double run_floor(const Album& album, bool synced) {
  const std::string block(4096, 'x');
  const auto start = Clock::now();
  for (int n = 0; n < album.files(); ++n) {
    const std::string path = album.track(n);
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0 || pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size())) std::abort();
    if (synced && fsync(fd) != 0) std::abort();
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

Stats measure(const Album& album, int reps, const std::function<double(const Album&)>& run) {
  std::vector<double> times;
  for (int r = 0; r < reps; ++r) {
    album.restore();
    const double ms = run(album);
    if (ms < 0) return {-1, -1, -1};
    times.push_back(ms);
  }
  return stats(times);
}

void print_ms(double ms) { ms < 0 ? std::printf(" %8s", "-") : std::printf(" %8.1f", ms); }
void print_ratio(double a, double b) { a < 0 || b <= 0 ? std::printf(" %7s", "-") : std::printf(" %7.2f", a / b); }

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  std::size_t frames = 9600;  // about 4 MB a file
  bool grow_only = false;
  std::string label = "ext4";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--grow-only")) grow_only = true;
    if (i + 1 >= argc) continue;
    if (!std::strcmp(argv[i], "--reps")) reps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) frames = static_cast<std::size_t>(std::atol(argv[i + 1]));
    if (!std::strcmp(argv[i], "--label")) label = argv[i + 1];
  }
  testing_support::TempDir root;
  struct State {
    int files;
    const char* name;
    std::string prefix;
    bool grows;
  };
  const std::string room = id3v2_tag("Old title", 4096), tight = id3v2_tag("Old title", 0);
  const State states[] = {{12, "no tag", "", true},       {12, "tag with room", room, false},
                          {12, "no padding", tight, true}, {99, "no tag", "", true},
                          {99, "tag with room", room, false}};

  std::printf("%-6s %-3s %-14s %8s %8s %8s %8s %8s %8s %8s %7s %7s %7s %7s %9s\n", "fs", "N", "state", "tunaro",
              "floor", "synced", "copy", "taglib", "mutagen", "kid3-cli", "x sync", "x copy", "x taglb", "others/",
              "peak KiB");
  for (const auto& state : states) {
    if (grow_only && !state.grows) continue;
    Album album(root.path() + "/" + std::to_string(state.files) + state.name, state.files, state.prefix, frames);
    const double floor = measure(album, reps, [](const Album& a) { return run_floor(a, false); }).median;
    const double synced = measure(album, reps, [](const Album& a) { return run_floor(a, true); }).median;
    const double copy_base = measure(album, reps, run_baseline).median;
    const double ours = measure(album, reps, run_tunaro).median;
    const double taglib = measure(album, reps, run_taglib).median;
    const double mutagen = measure(album, reps, run_mutagen).median;
    const double kid3 = measure(album, reps, run_kid3).median;
    double fastest_other = -1;
    for (const double other : {taglib, mutagen, kid3})
      if (other >= 0 && (fastest_other < 0 || other < fastest_other)) fastest_other = other;
    std::printf("%-6s %-3d %-14s", label.c_str(), state.files, state.name);
    for (const double ms : {ours, floor, synced, copy_base, taglib, mutagen, kid3}) print_ms(ms);
    print_ratio(ours, synced);
    print_ratio(ours, copy_base);
    print_ratio(ours, taglib);
    print_ratio(fastest_other, ours);
    std::printf(" %9ld\n", tunaro_peak_kib);
    std::fflush(stdout);
    fs::remove_all(album.dir() + "/..");
  }
  return 0;
}
