// Ctrl+C during a long write, as a person at a terminal and a script with its error stream
// caught meet it. The write is held at its sixth file by a lock on that file, the way another
// Tunaro writing it holds it, so that the stop comes at a known place.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"

extern char** environ;

namespace {

using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr int kTunes = 8;

std::string asx_of(int tunes) {
  std::string asx = "<ASX version = \"3.0\">\r\n<Param Name = \"Artist\" Value = \"ABC\"/>\r\n"
                    "<Param Name = \"Name\" Value = \"Album\"/>\r\n";
  for (int n = 1; n <= tunes; ++n)
    asx += "<Entry>\r\n<Param Name = \"Name\" Value = \"Tune " + std::to_string(n) +
           "\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"" + std::to_string(n - 1) + "\"/>\r\n</Entry>\r\n";
  return asx + "</ASX>\r\n";
}

std::string track(int n) { return "Track0" + std::to_string(n) + ".mp3"; }

std::string title_of(const std::string& path) {
  TagLib::MPEG::File file(path.c_str(), false);
  return file.hasID3v2Tag() ? file.ID3v2Tag()->title().to8Bit(true) : std::string("(no tag)");
}

// The command's error stream, read as it comes.
class Running {
 public:
  Running(const TempDir& dir, bool terminal) {
    int child_err = -1;
    if (terminal) {
      if (openpty(&read_end_, &child_err, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pty");
    } else {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
      read_end_ = ends[0];
      child_err = ends[1];
    }
    const char* exe = std::getenv("TUNARO_EXE");
    if (!exe) throw std::runtime_error("TUNARO_EXE is not set");
    std::vector<std::string> args{exe, "--write", "--yes", "--year", "2001", dir / "album.asx", dir / track(1)};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, child_err, 2);
    posix_spawn_file_actions_addclose(&actions, read_end_);
    const int spawned = posix_spawn(&pid_, exe, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(child_err);
    if (spawned != 0) throw std::runtime_error("cannot start " + std::string(exe));
  }
  ~Running() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(read_end_);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // Reads until text has come, for at most 20 s; false if it did not.
  bool wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (err.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !read_some(200)) return false;
    }
    return true;
  }
  void signal(int number) const { kill(pid_, number); }
  // Reads to the end and returns the exit status.
  int finish() {
    while (read_some(20000)) {
    }
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    pid_ = -1;
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }

  std::string err;

 private:
  // false at the end of the stream (a pty's is EIO once the command has gone).
  bool read_some(int timeout_ms) {
    pollfd ready{read_end_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return true;
    char buffer[4096];
    const ssize_t got = read(read_end_, buffer, sizeof buffer);
    if (got <= 0) return false;
    err.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int read_end_ = -1;
  pid_t pid_ = -1;
};

TEST(BatchStop, CtrlCStopsAfterTheFileBeingWrittenAndSaysHowManyWere) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "error stream on a terminal" : "error stream caught");
    TempDir dir;
    write_file(dir / "album.asx", asx_of(kTunes));
    std::vector<std::string> before;
    for (int n = 1; n <= kTunes; ++n) {
      before.push_back(mpeg_audio(4, static_cast<unsigned>(n)));
      write_file(dir / track(n), before.back());
    }
    const int held = open((dir / track(6)).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    Running run(dir, terminal);
    const bool waiting = run.wait_for("tunaro: waiting: ");
    run.signal(SIGINT);
    run.signal(SIGINT);  // the second one changes nothing while the file is not done
    close(held);
    const int status = run.finish();
    ASSERT_TRUE(waiting) << run.err;

    EXPECT_EQ(status, 1) << run.err;
    EXPECT_NE(run.err.find("tunaro: notice: 中止しました 8個のﾌｧｲﾙのうち6個に書き込みました [OK]"), std::string::npos)
        << run.err;
    for (int n = 1; n <= kTunes; ++n) {
      SCOPED_TRACE(n);
      if (n <= 6) {
        EXPECT_EQ(title_of(dir / track(n)), "Tune " + std::to_string(n));
      } else {
        EXPECT_EQ(read_file(dir / track(n)), before[static_cast<std::size_t>(n - 1)]);
      }
    }
    if (terminal) {
      EXPECT_NE(run.err.find("\r[5/8] Track05.mp3"), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("[7/8]"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("[5/8]"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
