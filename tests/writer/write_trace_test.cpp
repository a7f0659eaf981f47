// The write command's trace, with the real tag library and real files, for each way one file of
// a three-file album (or its folder) fails: which file each box follows and precedes, what
// became of every file, and what the closing notice says. A box of a fault known before the one
// flush comes before the next file is begun; only what the flush or a swap finds comes when the
// album's files have been written.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "support/injected_faults.h"
#include "support/file_ops.h"
#include "support/scripted_shell.h"
#include "tags/mp3_fixture.h"

namespace {

using testing_support::mpeg_audio;
using testing_support::read_file;
using testing_support::write_file;
using writer::WriteOutcome;

constexpr std::size_t kFrames = 12;
const std::array<std::string, 3> kTitles = {"One", "Two", "Three"};

// Each progress step and each box, in the order the user meets them.
class TraceShell : public testing_support::ScriptedShell {
 public:
  toolkit::Answer message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                              toolkit::Buttons buttons) override {
    const char* kind = icon == toolkit::Icon::error ? "error " : icon == toolkit::Icon::question ? "question " : "notice ";
    trace.push_back(kind + std::string(text));
    return ScriptedShell::message_box(text, caption, icon, buttons);
  }
  toolkit::Answer message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                          toolkit::Buttons buttons, std::string_view detail) override {
    const toolkit::Answer answer = message_box(text, caption, icon, buttons);
    trace.back() += " | " + std::string(detail);
    return answer;
  }
  void show_progress(const toolkit::Progress& progress) override {
    trace.push_back((progress.phase == toolkit::Progress::Phase::tags ? "tags " : "renames ") +
                    std::to_string(progress.index));
    ScriptedShell::show_progress(progress);
  }
  std::vector<std::string> trace;
};

enum class Tag { grows, fits };  // no tag yet, so a new file is made; or one of ours, rewritten in place

struct TraceCase {
  const char* name;
  std::array<Tag, 3> files;
  std::function<void(const std::string& dir)> spoil;  // after the series was chosen
  std::function<std::vector<std::string>(const std::string& dir)> trace;
  std::array<bool, 3> written;
  WriteOutcome outcome;
  bool read_only_folder = false;  // the folder takes no new file (run as a user who may not write it)
  bool second_flush_fails = false;  // the flush of the second file's new contents fails (EIO)
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

std::string track(const std::string& dir, int n) { return dir + "/Track0" + std::to_string(n) + ".mp3"; }

std::string failed(const std::string& dir, int n, const std::string& reason) {
  return "error [" + track(dir, n) + "]の書き込みに失敗しました | " + reason;
}

std::string done_with(int failures) {
  return "notice 処理完了\n3個のﾌｧｲﾙのうち" + std::to_string(failures) + "個の書き込みに失敗しました";
}

std::vector<TraceCase> trace_cases() {
  const std::array<Tag, 3> growing = {Tag::grows, Tag::grows, Tag::grows};
  std::vector<TraceCase> cases = {
      {"EveryFileWritten", growing, [](const std::string&) {},
       [](const std::string&) { return std::vector<std::string>{"tags 1", "tags 2", "tags 3", "notice 処理完了"}; },
       {true, true, true}, WriteOutcome::completed},
      {"SecondIsNoMp3", growing, [](const std::string& dir) { write_file(track(dir, 2), "This is not music.\n"); },
       [](const std::string& dir) {
         return std::vector<std::string>{"tags 1", "tags 2",
                                         failed(dir, 2, "MP3ﾌｧｲﾙではないか、ﾀｸﾞを書き直せない形です"), "tags 3",
                                         done_with(1)};
       },
       {true, false, true}, WriteOutcome::failed},
      {"SecondMissing", growing, [](const std::string& dir) { std::filesystem::remove(track(dir, 2)); },
       [](const std::string& dir) {
         return std::vector<std::string>{"tags 1", "tags 2", failed(dir, 2, "ﾌｧｲﾙがありません"), "tags 3", done_with(1)};
       },
       {true, false, true}, WriteOutcome::failed},
      {"SecondReadOnly", growing, [](const std::string& dir) { ASSERT_TRUE(testing_support::make_read_only(track(dir, 2))); },
       [](const std::string& dir) {
         return std::vector<std::string>{"tags 1", "tags 2", failed(dir, 2, "読み取り専用です"), "tags 3", done_with(1)};
       },
       {true, false, true}, WriteOutcome::failed},
      // A series gone as a whole: one box names its first file, and nothing is begun.
      {"EveryFileMissing", growing,
       [](const std::string& dir) {
         for (int n = 1; n <= 3; ++n) std::filesystem::remove(track(dir, n));
       },
       [](const std::string& dir) {
         return std::vector<std::string>{"error [" + track(dir, 1) + "]に書き込めません | ﾌｧｲﾙがありません"};
       },
       {false, false, false}, WriteOutcome::stopped},
      // The flush fails for the second file's new contents: found only when the album's files are
      // flushed together, after the last one was written (Windows flushes and swaps each file
      // before the next).
      {"SecondFailsItsFlush", growing, [](const std::string&) {},
       [](const std::string& dir) {
         const std::string box = failed(dir, 2, "ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
#ifdef _WIN32
         return std::vector<std::string>{"tags 1", "tags 2", box, "tags 3", done_with(1)};
#else
         return std::vector<std::string>{"tags 1", "tags 2", "tags 3", box, done_with(1)};
#endif
       },
       {true, false, true}, WriteOutcome::failed, false, true},
  };
#ifndef _WIN32  // a Windows folder's read-only attribute does not keep new files out
  // The tags that fit are written in place; the others would need a new file in the folder. The
  // first of those has the box; the later one fails with it, without a box of its own.
  cases.push_back({"ReadOnlyFolderFilesThatFitAreWritten", {Tag::fits, Tag::grows, Tag::grows},
                   [](const std::string&) {},
                   [](const std::string& dir) {
                     return std::vector<std::string>{
                         "tags 1", "tags 2",
                         failed(dir, 2,
                                "ﾌｫﾙﾀﾞ " + dir + "/ に書き込めません\n以降のﾌｧｲﾙのうち、新しいﾌｧｲﾙを作る必要のあるものには書き込みません"),
                         "tags 3", done_with(2)};
                   },
                   {true, false, false}, WriteOutcome::failed, true});
  cases.push_back({"ReadOnlyFolderALaterFileThatFitsIsWritten", {Tag::grows, Tag::grows, Tag::fits},
                   [](const std::string&) {},
                   [](const std::string& dir) {
                     return std::vector<std::string>{
                         "tags 1",
                         failed(dir, 1,
                                "ﾌｫﾙﾀﾞ " + dir + "/ に書き込めません\n以降のﾌｧｲﾙのうち、新しいﾌｧｲﾙを作る必要のあるものには書き込みません"),
                         "tags 2", "tags 3", done_with(2)};
                   },
                   {false, false, true}, WriteOutcome::failed, true});
#endif
  return cases;
}

struct Traced {
  std::vector<std::string> trace;
  std::optional<WriteOutcome> outcome;
};

// Each file's bytes, "" for a file that is not there.
std::array<std::string, 3> files_of(const std::string& dir) {
  std::array<std::string, 3> bytes;
  for (int n = 1; n <= 3; ++n)
    if (testing_support::exists(track(dir, n))) bytes[static_cast<std::size_t>(n - 1)] = read_file(track(dir, n));
  return bytes;
}

Traced write_album(const std::string& dir, const TraceCase& c) {
  TraceShell shell;
  TfrmMain form(shell);
  form.FormCreate();
  shell.queue_dialog(track(dir, 1));
  form.sbtnMP3Click();
  form.edtASX.set_text(dir + "/album.asx");
  form.edtAsxNum.set_text("3");
  form.edtArtist.set_text("ABC");
  form.edtYear.set_text("2001");
  for (int n = 1; n <= 3; ++n) form.StringGrid1.set_cell(1, n, kTitles[static_cast<std::size_t>(n - 1)]);
  c.spoil(dir);
  std::optional<testing_support::InjectedFault> whole, each;
  if (c.second_flush_fails) {
    whole.emplace(testing_support::Step::flush_all, [](std::int64_t) { return EIO; });  // then each file on its own
    each.emplace(testing_support::Step::flush_file, [calls = 0](std::int64_t) mutable { return ++calls == 2 ? EIO : 0; });
  }
  form.sbtnExecClick();
  return {shell.trace, form.last_write_outcome()};
}

#ifndef _WIN32
constexpr uid_t kNobody = 65534;

// The album written by a user who may write its files but not their folder (root writes any
// folder, so as root the files go to nobody and the write runs as nobody in a child); the trace
// comes back through a file, one entry a line-feed-free record.
Traced write_album_in_read_only_folder(const std::string& dir, const TraceCase& c) {
  const bool root_user = geteuid() == 0;
  if (root_user) {
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(chown(track(dir, n).c_str(), kNobody, kNobody), 0);
  }
  EXPECT_EQ(chmod(dir.c_str(), 0555), 0);
  const std::string out = dir + ".trace";
  const pid_t child = fork();
  if (child == 0) {
    if (root_user && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
    const Traced run = write_album(dir, c);
    std::string lines = run.outcome ? std::to_string(static_cast<int>(*run.outcome)) : "-";
    for (const std::string& entry : run.trace) lines += '\0' + entry;
    write_file(out, lines);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(dir.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not run";
  Traced run;
  if (!testing_support::exists(out)) return run;
  const std::string lines = read_file(out);
  std::filesystem::remove(out);
  std::size_t begin = 0;
  std::vector<std::string> fields;
  while (true) {
    const std::size_t end = lines.find('\0', begin);
    fields.push_back(lines.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  if (fields.front() != "-") run.outcome = static_cast<WriteOutcome>(std::stoi(fields.front()));
  run.trace.assign(fields.begin() + 1, fields.end());
  return run;
}
#endif

class WriteTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(WriteTrace, BoxesInTheirPlacesAndEveryFileThatCanBeWrittenIsWritten) {
  const TraceCase& c = GetParam();
  testing_support::TempDir root;
  const std::string dir = root.path();
  for (int n = 1; n <= 3; ++n) {
    write_file(track(dir, n), mpeg_audio(kFrames, static_cast<unsigned>(n)));
    if (c.files[static_cast<std::size_t>(n - 1)] == Tag::fits) {
      ASSERT_NE(tagtest::write_tags(track(dir, n), tagtest::sample_info()), 0);
    }
  }

  // What a file not written must still hold: its bytes once the case spoiled it.
  testing_support::TempDir spoiled_root;
  const std::string spoiled = spoiled_root.path();
  for (int n = 1; n <= 3; ++n) write_file(track(spoiled, n), read_file(track(dir, n)));
  c.spoil(spoiled);
  const std::array<std::string, 3> before = files_of(spoiled);

#ifndef _WIN32
  const Traced run = c.read_only_folder ? write_album_in_read_only_folder(dir, c) : write_album(dir, c);
#else
  const Traced run = write_album(dir, c);
#endif

  EXPECT_EQ(run.trace, c.trace(dir));
  EXPECT_EQ(run.outcome, c.outcome);
  const std::array<std::string, 3> after = files_of(dir);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (!c.written[i]) {
      EXPECT_TRUE(after[i] == before[i]) << "a file not written changed";
      continue;
    }
    EXPECT_TRUE(tagtest::audio_of(after[i]) == mpeg_audio(kFrames, static_cast<unsigned>(n))) << "the audio changed";
    TagLib::MPEG::File file(track(dir, n).c_str(), false);
    ASSERT_TRUE(file.hasID3v2Tag());
    EXPECT_EQ(tagtest::frame_text(*file.ID3v2Tag(), "TIT2"), kTitles[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteTrace, testing::ValuesIn(trace_cases()),
                         [](const testing::TestParamInfo<TraceCase>& p) { return std::string(p.param.name); });

}  // namespace
