// Times the whole write command on an album, as the process a script runs (tunaro --write),
// against reference points on the same files in the same run, medians in ms:
//   before:   another tunaro (--before PATH), e.g. the last release, on the same files
//   limit:    one flush per album, as one process (flush_limit_job): per file a new file
//             beside it (4 KiB, then the old file's blocks shared where the file system can,
//             else copied), no flush; then one syncfs, every rename over the old file, one
//             fsync of the folder
//   job lim:  the same with the rest of the command's own disk work: the ID3v1 tag at the end
//             (the last partial block written, not shared), then every file renamed after its
//             tune and the folder flushed again
//   per-file: the same with an fdatasync of each new file before its rename (one flush a file)
//   floor:    per file open + pwrite of 4 KiB + close + rename
//   synced:   the same with an fsync before the rename, and one fsync of the folder
//   taglib:   TagLib's own writer as one process (taglib_job), in place; +sync: then a syncfs
//   mutagen:  mutagen as one process (mutagen_job.py)
//   kid3-cli: kid3-cli as one process
// Each tagger writes the same six frames as ID3v2.3 and an ID3v1 tag, then renames mode 1.
// A tool that is not installed (or left out with --no-others) shows "-". Peak memory is that of
// the tunaro process alone, from one more run started through peak_launcher (the timed runs
// start it directly, as every other program). The album is restored before each run by a plain
// copy: a user's files share no blocks with anything.
// Every program runs once a round, the album restored before each; the ratios are the medians
// of the ratios within a round. Targets, for 98 files: a tag that must grow within 1.5x the
// limit on file systems that share blocks (btrfs, XFS; --shares) and 1.1x elsewhere; a tag
// that fits within 1.1x taglib + sync.
//
//   write_command_bench [--reps R] [--frames F] [--grow-only] [--label L] [--shares]
//                       [--before PATH] [--no-others] [--only-98]

#include <fcntl.h>
#include <spawn.h>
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

// A plain copy through a buffer: the album's files must share no blocks with the pristine ones
// (copy_file_range and FICLONE would share them on btrfs and XFS).
void copy(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) std::abort();
  std::vector<char> buffer(1 << 20);
  for (ssize_t got; (got = read(in, buffer.data(), buffer.size())) > 0;)
    if (write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
  close(in);
  close(out);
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
// fails.
double run_process(std::vector<std::string> args) {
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
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

std::string before_exe;

std::vector<std::string> tunaro_command(const std::string& exe, const Album& album) {
  return {exe, "--write", "--rename", "1", "--year", "2001", "--yes", album.dir() + "/album.asx", album.track(0)};
}

double run_tunaro(const Album& album) { return run_process(tunaro_command(TUNARO_EXE, album)); }
double run_before(const Album& album) {
  return before_exe.empty() ? -1 : run_process(tunaro_command(before_exe, album));
}

// The peak memory (KiB) of the tunaro process alone, in a run of its own through peak_launcher:
// the timed runs start it directly, as every other program, without the launcher's fork.
long tunaro_peak_kib(const Album& album) {
  const std::string peak_file = album.dir() + "/../peak";
  album.restore();
  std::vector<std::string> command = tunaro_command(TUNARO_EXE, album);
  command.insert(command.begin(), {PEAK_LAUNCHER, peak_file});
  long peak = -1;
  if (run_process(command) >= 0) std::ifstream(peak_file) >> peak;
  return peak;
}

// The other taggers' arguments: the album fields, then FILE:TITLE per file.
std::vector<std::string> job(const Album& album, std::vector<std::string> command) {
  for (const char* field : {"Bench Artist", "Bench Album", "2001", "Pop"}) command.push_back(field);
  for (int n = 0; n < album.files(); ++n) command.push_back(album.track(n) + ":" + album.title(n));
  return command;
}

double run_taglib(const Album& album) { return run_process(job(album, {TAGLIB_JOB})); }
double run_taglib_synced(const Album& album) {
  const auto start = Clock::now();
  if (run_taglib(album) < 0) return -1;
  const int dir = open(album.dir().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || syncfs(dir) != 0) std::abort();
  close(dir);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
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

void fsync_folder(const Album& album) {
  const int dir = open(album.dir().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || fsync(dir) != 0) std::abort();
  close(dir);
}

// One flush per album (flush_each false) or per file: the reference points of a durable
// replacing write, as a process of their own (flush_limit_job), as tunaro is.
double run_limit(const Album& album, bool flush_each) {
  std::vector<std::string> command{FLUSH_LIMIT_JOB, flush_each ? "file" : "album", album.dir()};
  for (int n = 0; n < album.files(); ++n) command.push_back(album.track(n));
  return run_process(command);
}

// The disk work of the write command itself (the ID3v1 tag, the renames and their flush) with
// none of its looks and locks: how much of the distance to the limit is the job's own.
double run_job_limit(const Album& album) {
  std::vector<std::string> command{FLUSH_LIMIT_JOB, "job", album.dir(), album.dir() + "/(Bench Artist)Tune number "};
  for (int n = 0; n < album.files(); ++n) command.push_back(album.track(n));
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
  if (synced) fsync_folder(album);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of the paired ratios ours[r] / reference[r]: runs of one round meet the same state
// of the machine. Negative when either failed.
double paired_ratio(const std::vector<double>& ours, const std::vector<double>& reference) {
  if (ours.empty() || ours.size() != reference.size()) return -1;
  std::vector<double> ratios;
  for (std::size_t r = 0; r < ours.size(); ++r) {
    if (ours[r] < 0 || reference[r] <= 0) return -1;
    ratios.push_back(ours[r] / reference[r]);
  }
  return stats(ratios).median;
}

double median_of(const std::vector<double>& times) {
  if (times.empty() || std::any_of(times.begin(), times.end(), [](double t) { return t < 0; })) return -1;
  return stats(times).median;
}

void print_ms(double ms) { ms < 0 ? std::printf(" %8s", "-") : std::printf(" %8.1f", ms); }
void print_ratio(double ratio) { ratio < 0 ? std::printf(" %7s", "-") : std::printf(" %7.2f", ratio); }

void print_target(double ratio, double target) {
  if (ratio < 0 || target <= 0) {
    std::printf(" %-12s", "-");
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s<=%.1f", ratio <= target ? "met " : "MISS ", target);
  std::printf(" %-12s", text);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  std::size_t frames = 9600;  // about 4 MB a file
  bool grow_only = false, shares = false, others = true, only_98 = false;
  std::string label = "ext4";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--grow-only")) grow_only = true;
    if (!std::strcmp(argv[i], "--shares")) shares = true;
    if (!std::strcmp(argv[i], "--no-others")) others = false;
    if (!std::strcmp(argv[i], "--only-98")) only_98 = true;
    if (i + 1 >= argc) continue;
    if (!std::strcmp(argv[i], "--reps")) reps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) frames = static_cast<std::size_t>(std::atol(argv[i + 1]));
    if (!std::strcmp(argv[i], "--label")) label = argv[i + 1];
    if (!std::strcmp(argv[i], "--before")) before_exe = argv[i + 1];
  }
  testing_support::TempDir root;
  struct State {
    int files;
    const char* name;
    std::string prefix;
    bool grows;
  };
  const std::string room = id3v2_tag("Old title", 4096), tight = id3v2_tag("Old title", 0);
  // A series ends at 98: the largest album numbered from 01.
  const State states[] = {{12, "no tag", "", true},       {12, "tag with room", room, false},
                          {12, "no padding", tight, true}, {98, "no tag", "", true},
                          {98, "tag with room", room, false}};

  std::printf("%-6s %-3s %-14s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %7s %7s %7s %7s %7s %-12s %9s\n", "fs",
              "N", "state", "tunaro", "before", "limit", "job lim", "per-file", "floor", "synced", "taglib", "+sync",
              "mutagen", "kid3-cli", "x limit", "x job", "bef/lim", "x file", "x tl+sy", "target", "peak KiB");
  for (const auto& state : states) {
    if (grow_only && !state.grows) continue;
    if (only_98 && state.files != 98) continue;
    Album album(root.path() + "/" + std::to_string(state.files) + state.name, state.files, state.prefix, frames);
    // Every program runs once a round, one after another, each on a freshly restored album: a
    // change of the machine's state (another process, the file system's own work) meets all of
    // them alike, and each ratio is taken within a round.
    struct Runner {
      std::function<double(const Album&)> run;
      bool wanted;
      std::vector<double> times;
    };
    Runner ours{run_tunaro, true, {}}, before{run_before, !before_exe.empty(), {}},
        limit{[](const Album& a) { return run_limit(a, false); }, true, {}},
        job_limit{run_job_limit, state.grows, {}},
        per_file{[](const Album& a) { return run_limit(a, true); }, true, {}},
        floor{[](const Album& a) { return run_floor(a, false); }, true, {}},
        synced{[](const Album& a) { return run_floor(a, true); }, true, {}}, taglib{run_taglib, true, {}},
        taglib_synced{run_taglib_synced, true, {}}, mutagen{run_mutagen, others, {}}, kid3{run_kid3, others, {}};
    Runner* const runners[] = {&ours, &before, &limit, &job_limit, &per_file, &floor, &synced, &taglib, &taglib_synced, &mutagen, &kid3};
    for (int r = 0; r < reps; ++r) {
      for (Runner* runner : runners) {
        if (!runner->wanted) continue;
        album.restore();
        runner->times.push_back(runner->run(album));
      }
    }
    std::printf("%-6s %-3d %-14s", label.c_str(), state.files, state.name);
    for (const Runner* runner : runners) print_ms(median_of(runner->times));
    print_ratio(paired_ratio(ours.times, limit.times));
    print_ratio(paired_ratio(ours.times, job_limit.times));
    print_ratio(paired_ratio(before.times, limit.times));
    print_ratio(paired_ratio(ours.times, per_file.times));
    const double against_taglib = paired_ratio(ours.times, taglib_synced.times);
    print_ratio(against_taglib);
    // The targets are an album's: 98 files, where the start of the process weighs least.
    const bool judged = state.files == 98;
    if (state.grows) {
      print_target(paired_ratio(ours.times, limit.times), judged ? (shares ? 1.5 : 1.1) : 0);
    } else {
      print_target(against_taglib, judged ? 1.1 : 0);
    }
    std::printf(" %9ld\n", tunaro_peak_kib(album));
    std::fflush(stdout);
    fs::remove_all(album.dir() + "/..");
  }
  return 0;
}
