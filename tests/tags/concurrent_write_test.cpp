#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/injected_faults.h"
#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

std::string temp_files(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(folder))) {
    const std::string name = testing_support::utf8_of(entry.path().filename());
    if (name.find("tunaro-tmp") != std::string::npos) names += name;
  }
  return names;
}

// Two windows write the same album: the second write starts while the first is about to put
// its new file in place. It waits for the first, leaves the first one's temporary file alone,
// and then writes its own tag over the first one's result. The second writer is a thread with
// files of its own: writers are kept apart per open file, on Linux as on Windows, so a second
// process would meet the same lock.
TEST(ConcurrentWrite, ASecondWriteWaitsAndNeverTakesTheFirstOnesTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(200, 3);
  write_file(path, audio);
  tags::TagInfo second = sample_info();
  set(second.title, "Second");

  const std::thread::id first_writer = std::this_thread::get_id();
  std::thread writer;
  std::atomic<bool> second_done = false;
  bool second_waited = false;
  int second_result = 0;
  std::string first_temp;
  {
    // Installed until the second writer is joined: it reaches this step too, after the first.
    const testing_support::InjectedFault meanwhile(testing_support::Step::replace, [&](std::int64_t) {
      if (std::this_thread::get_id() != first_writer) return 0;  // the second writer's own moment
      first_temp = temp_files(dir.path());
      writer = std::thread([&] {
        second_result = write_tags(path, second);
        second_done = true;
      });
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      while (std::chrono::steady_clock::now() < until && !second_done)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      second_waited = !second_done;
      EXPECT_EQ(temp_files(dir.path()), first_temp);
      return 0;
    });

    EXPECT_NE(write_tags(path, sample_info()), 0);
    ASSERT_TRUE(writer.joinable());
    writer.join();
  }

  EXPECT_FALSE(first_temp.empty());
  EXPECT_TRUE(second_waited) << "the second write did not wait for the first";
  EXPECT_NE(second_result, 0) << "the second write failed";
  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  EXPECT_EQ(id3v1_of(bytes).substr(3, 6), "Second");
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

// A temporary file whose writer is gone is removed by the next write; one whose writer is
// alive is not.
TEST(ConcurrentWrite, OnlyLeftoversWithoutALiveOwnerAreRemoved) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60));
  const std::string dead = dir / ".Track01.mp3.d3adXX.tunaro-tmp";
  const std::string live = dir / ".Track01.mp3.l1veXX.tunaro-tmp";
  write_file(dead, "half a file");
  write_file(live, "half a file");
  const platform::OwnedFile held = testing_support::hold_as_a_live_write(live);
  ASSERT_TRUE(held);

  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(listing(dir.path()), ".Track01.mp3.l1veXX.tunaro-tmp\nTrack01.mp3\n");
}

}  // namespace
