#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/injected_faults.h"
#include "taglib/mp3_fixture.h"

namespace {

using namespace tagtest;

std::string temp_files(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find("tunaro-tmp") != std::string::npos) names += entry.path().filename().string();
  return names;
}

// Two windows write the same album: the second write starts while the first is about to put
// its new file in place. It waits for the first, leaves the first one's temporary file alone,
// and then writes its own tag over the first one's result.
TEST(ConcurrentWrite, ASecondWriteWaitsAndNeverTakesTheFirstOnesTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(200, 3);
  write_file(path, audio);
  taglib::TagInfo second = sample_info();
  set(second.title, "Second");

  const pid_t parent = getpid();
  pid_t writer = -1;
  bool second_waited = false;
  std::string first_temp;
  const platform::InjectedFault meanwhile(platform::Step::replace, [&](std::int64_t) {
    if (getpid() != parent) return 0;  // the second writer's own moment: nothing to do
    first_temp = temp_files(dir.path());
    writer = fork();
    if (writer == 0) {
      // Without the first write's descriptors, whose locks it would otherwise share.
      close_range(3, ~0U, 0);
      _exit(write_tags(path, second) != 0 ? 0 : 1);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int status = 0;
    while (std::chrono::steady_clock::now() < until && waitpid(writer, &status, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    second_waited = waitpid(writer, &status, WNOHANG) == 0;
    EXPECT_EQ(temp_files(dir.path()), first_temp);
    return 0;
  });

  ASSERT_NE(write_tags(path, sample_info()), 0);
  ASSERT_GT(writer, 0);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);

  EXPECT_FALSE(first_temp.empty());
  EXPECT_TRUE(second_waited) << "the second write did not wait for the first";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second write failed";
  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  EXPECT_EQ(id3v1_of(bytes).substr(3, 6), "Second");
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

// A temporary file whose writer is gone is removed by the next write; one whose writer is
// alive (it holds the file locked) is not.
TEST(ConcurrentWrite, OnlyLeftoversWithoutALiveOwnerAreRemoved) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60));
  const std::string dead = dir / ".Track01.mp3.d3adXX.tunaro-tmp";
  const std::string live = dir / ".Track01.mp3.l1veXX.tunaro-tmp";
  write_file(dead, "half a file");
  write_file(live, "half a file");
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(listing(dir.path()), ".Track01.mp3.l1veXX.tunaro-tmp\nTrack01.mp3\n");
  ::close(held);
}

}  // namespace
