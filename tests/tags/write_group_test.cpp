#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "support/injected_faults.h"
#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;
using platform::FileFault;
using testing_support::InjectedFault;
using testing_support::Step;

// An album of four: tracks 1, 2 and 4 have no tag (ours must grow: new files), track 3 has
// a tag with room (written in place).
class WriteGroupTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 4; ++n) {
      original.push_back(testing_support::mpeg_audio(60, static_cast<std::uint32_t>(n)));
      write_file(path(n), original.back());
    }
    const tags::TagInfo old = old_info();
    ASSERT_NE(write_tags(path(3), old), 0);
    original[2] = read_file(path(3));
  }

  std::string path(int n) const { return dir / ("Track0" + std::to_string(n) + ".mp3"); }
  static tags::TagInfo old_info() {
    tags::TagInfo info = sample_info();
    set(info.title, "Old");
    return info;
  }
  std::vector<platform::FileFault> write_all(tags::WriteGroup& group, const std::function<void()>& before_finish = {}) {
    const tags::TagInfo info = sample_info();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(group.add(path(n).c_str(), &info, 1, 1), FileFault::none) << n;
    if (before_finish) before_finish();
    return group.finish();
  }
  bool has_new_tag(int n) const {
    const std::string now = read_file(path(n));
    return id3v1_of(now) == id3v1_of(expected_tag_source()) && audio_of(now) == audio_of(original[n - 1]);
  }
  // A file with the new tag written on its own, to compare ID3v1 tags with.
  std::string expected_tag_source() const {
    if (reference.empty()) {
      write_file(reference_path, testing_support::mpeg_audio(60, 99));
      EXPECT_NE(write_tags(reference_path, sample_info()), 0);
      reference = read_file(reference_path);
    }
    return reference;
  }

  TempDir dir;
  TempDir elsewhere;
  std::string reference_path = elsewhere / "reference.mp3";
  mutable std::string reference;
  std::vector<std::string> original;
};

TEST_F(WriteGroupTest, EveryFileIsWrittenAndNothingIsLeftBeside) {
  const auto group = tags::begin_write_group();
  const std::vector<platform::FileFault> results = write_all(*group);
  ASSERT_EQ(results.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(results[n - 1], FileFault::none) << n;
    EXPECT_TRUE(has_new_tag(n)) << n;
  }
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\nTrack02.mp3\nTrack03.mp3\nTrack04.mp3\n");
  EXPECT_TRUE(group->finish().empty());
}

#ifndef _WIN32  // Windows flushes each file on its own
// Every file, those written in place too, waits for the one flush of the file system.
TEST_F(WriteGroupTest, OneFlushForTheWholeGroupInPlaceWritesIncluded) {
  const InjectedFault whole(Step::flush_all, [](std::int64_t) { return 0; });
  const InjectedFault each(Step::flush_file, [](std::int64_t) { return 0; });
  const auto group = tags::begin_write_group();
  write_all(*group);
  EXPECT_EQ(whole.hits(), 1);
  EXPECT_EQ(each.hits(), 0);
}
#endif

// The one flush fails: each file is flushed on its own, and each that fails keeps its own
// reason; a new file that is not on disk never replaces its old one.
TEST_F(WriteGroupTest, AFailedFlushGivesEachFailedFileItsOwnReason) {
  const InjectedFault whole(Step::flush_all, [](std::int64_t) { return EIO; });
  int flushed = 0;
  const InjectedFault each(Step::flush_file, [&](std::int64_t) {
    ++flushed;
    if (flushed == 2) return EIO;     // track 2, a new file
    if (flushed == 3) return ENOSPC;  // track 3, written in place
    return 0;
  });
  const auto group = tags::begin_write_group();
  const std::vector<platform::FileFault> results = write_all(*group);

  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0], FileFault::none);
    EXPECT_EQ(results[1], FileFault::io_error);
  EXPECT_EQ(results[2], FileFault::disk_full);
  EXPECT_EQ(results[3], FileFault::none);
  EXPECT_EQ(read_file(path(2)), original[1]);
  EXPECT_TRUE(has_new_tag(1));
  EXPECT_TRUE(has_new_tag(4));
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\nTrack02.mp3\nTrack03.mp3\nTrack04.mp3\n");
}

#ifndef _WIN32  // Windows swaps each file right after writing it: changed_during_write_test
// Another program writes into track 2 after our new file was made and before the swap: its
// change stays, and the files around it are still written.
TEST_F(WriteGroupTest, AFileChangedBeforeItsSwapIsRefusedAndTheOthersAreSwapped) {
  const auto group = tags::begin_write_group();
  const std::vector<platform::FileFault> results = write_all(*group, [&] {
    std::ofstream(testing_support::fs_path(path(2)), std::ios::binary | std::ios::app) << "theirs";
  });

  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[1], FileFault::changed);
  EXPECT_EQ(read_file(path(2)), original[1] + "theirs");
  for (const int n : {1, 3, 4}) EXPECT_TRUE(has_new_tag(n)) << n;
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\nTrack02.mp3\nTrack03.mp3\nTrack04.mp3\n");
}
#endif

// What killed writes left beside any file of the album goes, read from the folder once; a
// temporary file whose write still lives stays.
TEST_F(WriteGroupTest, KilledWritesLeftoversOfEveryFileAreRemoved) {
  for (const char* name : {".Track01.mp3.k1LLed.tunaro-tmp", ".Track03.mp3.abc123.tunaro-tmp",
                           ".Track04.mp3.zz9zz9.tunaro-tmp"})
    write_file(dir / name, "half a file");
#ifndef _WIN32
  const std::string live = dir / ".Track02.mp3.l1ve00.tunaro-tmp";
  write_file(live, "a write under way");
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
#endif
  const auto group = tags::begin_write_group();
  write_all(*group);
#ifndef _WIN32
  EXPECT_EQ(listing(dir.path()), ".Track02.mp3.l1ve00.tunaro-tmp\nTrack01.mp3\nTrack02.mp3\nTrack03.mp3\nTrack04.mp3\n");
  ::close(held);
#else
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\nTrack02.mp3\nTrack03.mp3\nTrack04.mp3\n");
#endif
}

// Nothing of the album stays open once the group is done: the replaced files too, which are
// closed beside the swaps.
TEST_F(WriteGroupTest, EveryFileIsClosedOnceTheGroupIsGone) {
  const int before = testing_support::open_descriptors();
  {
    const auto group = tags::begin_write_group();
    for (const platform::FileFault result : write_all(*group)) EXPECT_EQ(result, FileFault::none);
  }
  EXPECT_EQ(testing_support::open_descriptors(), before);
}

// A file that cannot be written is reported at add() and again in its place by finish(),
// with its reason; the others go on.
TEST_F(WriteGroupTest, AFileThatFailsEarlyKeepsItsPlaceInTheResults) {
  write_file(path(2), "no audio here");
  const tags::TagInfo info = sample_info();
  const auto group = tags::begin_write_group();
  EXPECT_EQ(group->add(path(1).c_str(), &info, 1, 1), FileFault::none);
  EXPECT_EQ(group->add(path(2).c_str(), &info, 1, 1), FileFault::not_mpeg);
  EXPECT_EQ(group->add((dir / "Track09.mp3").c_str(), &info, 1, 1), FileFault::missing);
  EXPECT_EQ(group->add(path(4).c_str(), &info, 1, 1), FileFault::none);
  const std::vector<platform::FileFault> results = group->finish();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0], FileFault::none);
  EXPECT_EQ(results[1], FileFault::not_mpeg);
  EXPECT_EQ(results[2], FileFault::missing);
  EXPECT_EQ(results[3], FileFault::none);
  EXPECT_EQ(read_file(path(2)), "no audio here");
}

}  // namespace
