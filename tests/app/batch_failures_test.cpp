// The batch mode over a real three-file album whose second file cannot be written, for each way a
// user's file fails: the status, the one error line with its reason, and what became of the
// other files. Run in this process (or a child of it, where the case needs another user or a
// file size limit), so that the fault seams reach the real tag library.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cerrno>
#include <functional>
#include <sstream>

#include "app/command_line.h"
#include "support/injected_faults.h"
#include "platform/lock_wait.h"
#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

const std::string kAsx =
    "<ASX version = \"3.0\">\r\n<Param Name = \"Artist\" Value = \"ABC\"/>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"One\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"0\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"Two\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"1\"/>\r\n</Entry>\r\n"
    "<Entry>\r\n<Param Name = \"Name\" Value = \"Three\"/>\r\n<Param Name = \"OriginalIndex\" Value = \"2\"/>\r\n</Entry>\r\n"
    "</ASX>\r\n";

constexpr std::size_t kFrames = 12;

enum class Run {
  here,
  file_size_limit,  // in a child whose files may not grow past 16 KiB: the big Track02 meets a full disk
  other_user,       // in a child as a user who may not make files in the folder
};

struct FailureCase {
  const char* name;
  std::function<void(const std::string& dir)> arrange;  // spoils Track02.mp3 (or the folder)
  int status;
  std::function<std::string(const std::string& dir)> line;  // the error line, without "tunaro: error: "
  bool others_written;
  Run run = Run::here;
  int failed = 1;  // files whose tag failed, as the closing notice counts them
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::string track(const std::string& dir, int n) { return dir + "/Track0" + std::to_string(n) + ".mp3"; }

std::string write_failed(const std::string& dir, const std::string& reason) {
  return "[" + track(dir, 2) + "]の書き込みに失敗しました (" + reason + ")";
}

struct Outcome {
  int status = -1;
  std::string err;
};

Outcome run_batch(const std::string& dir) {
  app::CommandLine command;
  command.mode = app::CommandLine::Mode::write;
  command.files = {dir + "/album.asx", track(dir, 1)};
  command.yes = true;
  command.year = "2001";
  std::ostringstream err;
  const int status = app::run_write(command, err);
  return {status, err.str()};
}

#ifndef _WIN32
// Runs the batch in a child set up by prepare, its lines passed back through a file.
Outcome run_batch_in_child(const std::string& dir, const std::function<bool()>& prepare) {
  const std::string lines = dir + ".lines";
  const pid_t child = fork();
  if (child == 0) {
    if (!prepare()) _exit(99);
    const Outcome run = run_batch(dir);
    write_file(lines, run.err);
    _exit(run.status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (testing_support::exists(lines)) run.err = read_file(lines);
  std::remove(lines.c_str());
  return run;
}

constexpr uid_t kNobody = 65534;
#endif

std::vector<FailureCase> failure_cases() {
  std::vector<FailureCase> cases = {
      {"NotAnMp3", [](const std::string& dir) { write_file(track(dir, 2), "This is not music.\n"); }, 2,
       [](const std::string& dir) { return write_failed(dir, "MP3ﾌｧｲﾙではないか、ﾀｸﾞを書き直せない形です"); }, true},
      // A read-only file does not count in the series: the counts differ, and the line says where.
      {"ReadOnlyFile", [](const std::string& dir) { ASSERT_TRUE(testing_support::make_read_only(track(dir, 2))); },
       1,
       [](const std::string& dir) {
         return "曲情報から得た曲数とMP3のファイル数が違います (曲情報の曲数: 3、MP3のﾌｧｲﾙ数: 1 " + track(dir, 2) +
                ": 読み取り専用です)";
       },
       false},
      {"TwoHardLinks",
       [](const std::string& dir) { ASSERT_TRUE(testing_support::hard_link(track(dir, 2), dir + "/other.mp3")); }, 2,
       [](const std::string& dir) { return write_failed(dir, "別名(ﾊｰﾄﾞﾘﾝｸ)があり、ﾀｸﾞを大きくできません"); }, true},
  };
#ifndef _WIN32
  cases.push_back({"FullDisk",
                   [](const std::string& dir) { write_file(track(dir, 2), mpeg_audio(200, 2)); }, 2,
                   [](const std::string& dir) { return write_failed(dir, "ﾃﾞｨｽｸがいっぱいです"); }, true,
                   Run::file_size_limit});
  // Every file would need a new file beside it: the first failure says so for all of them.
  cases.push_back({"ReadOnlyFolder", [](const std::string&) {}, 2,
                   [](const std::string& dir) {
                     return "[" + track(dir, 1) + "]の書き込みに失敗しました (ﾌｫﾙﾀﾞ " + dir +
                            "/ に書き込めません 以降のﾌｧｲﾙのうち、新しいﾌｧｲﾙを作る必要のあるものには書き込みません)";
                   },
                   false, Run::other_user, 3});
#endif
  return cases;
}

class BatchFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(BatchFailure, StatusReasonAndTheOtherFiles) {
  const FailureCase& c = GetParam();
  TempDir root;
  const std::string dir = root.path();
  write_file(dir + "/album.asx", kAsx);
  for (int n = 1; n <= 3; ++n) write_file(track(dir, n), mpeg_audio(kFrames, static_cast<unsigned>(n)));
  c.arrange(dir);
  const std::string track2 = testing_support::exists(track(dir, 2)) ? read_file(track(dir, 2)) : std::string();

  Outcome run;
  switch (c.run) {
    case Run::here: run = run_batch(dir); break;
#ifndef _WIN32
    case Run::file_size_limit:
      run = run_batch_in_child(dir, [] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{16384, 16384};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
      });
      break;
    case Run::other_user: {
      // Root writes any folder: the files go to a user who may write them, but not the folder.
      const bool root_user = geteuid() == 0;
      if (root_user) {
        for (int n = 1; n <= 3; ++n) ASSERT_EQ(chown(track(dir, n).c_str(), kNobody, kNobody), 0);
      }
      ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
      run = run_batch_in_child(dir, [root_user] {
        return !root_user || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
      });
      chmod(dir.c_str(), 0755);
      break;
    }
#else
    default: GTEST_SKIP() << "no such run on Windows";
#endif
  }

  EXPECT_EQ(run.status, c.status) << run.err;
  std::string expected = "tunaro: error: " + c.line(dir) + " [OK]\n";
  if (c.status == app::exit_failed)
    expected += "tunaro: notice: 処理完了 3個のﾌｧｲﾙのうち" + std::to_string(c.failed) + "個の書き込みに失敗しました [OK]\n";
  EXPECT_EQ(run.err, expected);
  if (!track2.empty()) {
    EXPECT_TRUE(read_file(track(dir, 2)) == track2) << "the failed file changed";
  }
  for (const int n : {1, 3}) {
    SCOPED_TRACE(n);
    const std::string bytes = read_file(track(dir, n));
    EXPECT_EQ(tagtest::id3v2_size(bytes) > 0, c.others_written);
    EXPECT_TRUE(tagtest::audio_of(bytes) == mpeg_audio(kFrames, static_cast<unsigned>(n)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchFailure, testing::ValuesIn(failure_cases()),
                         [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// A read error in Track02 (told from the others by its size: the library reads each file's end).
TEST(BatchFailure, ReadError) {
  TempDir root;
  const std::string dir = root.path();
  write_file(dir + "/album.asx", kAsx);
  for (int n = 1; n <= 3; ++n) write_file(track(dir, n), mpeg_audio(n == 2 ? kFrames + 5 : kFrames, static_cast<unsigned>(n)));
  const auto track2_size = static_cast<std::int64_t>(read_file(track(dir, 2)).size());
  const testing_support::InjectedFault eio(testing_support::Step::read,
                                    [&](std::int64_t read_end) { return read_end == track2_size ? EIO : 0; });

  const Outcome run = run_batch(dir);

  EXPECT_GT(eio.hits(), 0);
  EXPECT_EQ(run.status, app::exit_failed);
  EXPECT_EQ(run.err, "tunaro: error: " + write_failed(dir, "ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました") +
                         " [OK]\ntunaro: notice: 処理完了 3個のﾌｧｲﾙのうち1個の書き込みに失敗しました [OK]\n");
  EXPECT_GT(tagtest::id3v2_size(read_file(track(dir, 1))), 0u);
  EXPECT_GT(tagtest::id3v2_size(read_file(track(dir, 3))), 0u);
}

#ifndef _WIN32
// Another write holds Track02: the wait is said at once, and ends with its reason at the limit.
TEST(BatchFailure, AnotherWriterHoldingAFileIsWaitedForWithinTheLimit) {
  TempDir root;
  const std::string dir = root.path();
  write_file(dir + "/album.asx", kAsx);
  for (int n = 1; n <= 3; ++n) write_file(track(dir, n), mpeg_audio(kFrames, static_cast<unsigned>(n)));
  const platform::OwnedFile other = testing_support::hold_as_a_live_write(track(dir, 2));
  ASSERT_TRUE(other);
  const platform::ScopedLockWait short_wait(platform::LockWait{std::chrono::milliseconds(300), {}});

  const auto start = std::chrono::steady_clock::now();
  const Outcome run = run_batch(dir);
  const auto waited = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(run.status, app::exit_failed);
  EXPECT_EQ(run.err, "tunaro: waiting: [" + track(dir, 2) +
                         "]に他のﾌﾟﾛｸﾞﾗﾑが書き込み中です。終わるまで待ちます(最長1秒)\n"
                         "tunaro: error: " + write_failed(dir, "他のﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙに書き込み中です") +
                         " [OK]\ntunaro: notice: 処理完了 3個のﾌｧｲﾙのうち1個の書き込みに失敗しました [OK]\n");
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_GT(tagtest::id3v2_size(read_file(track(dir, 3))), 0u);
}
#endif

}  // namespace
