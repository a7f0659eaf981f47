#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/image_mount.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// Runs body in a child whose files may not grow past limit bytes; its result comes back.
bool under_file_size_limit(rlim_t limit, const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(2);
    _exit(body() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(FullDisk, TagThatMustGrowFailsAndLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(200);
  write_file(path, audio);

  EXPECT_FALSE(under_file_size_limit(audio.size() + 1000, [&] { return write_tags(path, sample_info()) != 0; }));

  EXPECT_EQ(read_file(path), audio);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

TEST(FullDisk, Id3v1ThatCannotBeAppendedLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(200));
  const tags::TagInfo info = sample_info();
  ASSERT_NE(tags::tag_lib_write(path.c_str(), &info, 0, 1), 0);  // a roomy ID3v2 tag, no ID3v1
  const std::string before = read_file(path);

  tags::TagInfo corrected = sample_info();
  set(corrected.title, "Corrected");
  // Room for half the 128 bytes: the append stops halfway.
  EXPECT_FALSE(under_file_size_limit(before.size() + 64, [&] { return write_tags(path, corrected) != 0; }));

  EXPECT_EQ(read_file(path), before);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

TEST(FullDisk, CopyReportsAWriteThatStopsHalfway) {
  TempDir dir;
  const std::string source = dir / "source";
  write_file(source, std::string(3 << 20, 's'));
  const int in = ::open(source.c_str(), O_RDONLY);
  ASSERT_GE(in, 0);
  EXPECT_FALSE(under_file_size_limit(1 << 20, [&] {
    const int out = ::open((dir / "copy").c_str(), O_WRONLY | O_CREAT, 0600);
    return platform::copy_range(in, 0, 3 << 20, out, 0);
  }));
  EXPECT_FALSE(under_file_size_limit(1 << 20, [&] {
    const int out = ::open((dir / "written").c_str(), O_WRONLY | O_CREAT, 0600);
    return platform::write_all(out, std::string(3 << 20, 'w'), 0);
  }));
  EXPECT_TRUE(under_file_size_limit(4 << 20, [&] {
    const int out = ::open((dir / "copied").c_str(), O_WRONLY | O_CREAT, 0600);
    return platform::copy_range(in, 1000, 3 << 20, out, 10) && ::lseek(out, 0, SEEK_END) == (3 << 20) - 990;
  }));
  ::close(in);
}

// A real full file system: a tmpfs of 4 MiB (or size), where mounting is allowed (root).
class TinyDisk : public testing::Test {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here";
    mounted = true;
  }
  void TearDown() override {
    if (mounted) ::umount2(dir.path().c_str(), MNT_DETACH);
  }

  TempDir dir;
  bool mounted = false;
  std::string size = "4100k";
};

class NearlyFullDisk : public TinyDisk {
 protected:
  NearlyFullDisk() { size = "8200k"; }
};

// Five files of 1.2 MB on 8 MiB leave room for two copies: a group holds one new file at
// a time, flushed and swapped before the next is written, and every file is written.
TEST_F(NearlyFullDisk, AGroupTakesOneFileAtATimeAndWritesEveryFile) {
  std::vector<std::string> audio;
  for (int n = 1; n <= 5; ++n) {
    audio.push_back(testing_support::mpeg_audio(2900, static_cast<std::uint32_t>(n)));
    write_file(dir / ("Track0" + std::to_string(n) + ".mp3"), audio.back());
  }
  const tags::TagInfo info = sample_info();
  const auto group = tags::begin_write_group();
  std::vector<std::size_t> per_flush;
  std::vector<platform::FileFault> results;
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(group->add((dir / ("Track0" + std::to_string(n) + ".mp3")).c_str(), &info, 1, 1),
              platform::FileFault::none);
    if (!group->full() && n < 5) continue;
    const auto done = group->finish();
    per_flush.push_back(done.size());
    results.insert(results.end(), done.begin(), done.end());
  }
  EXPECT_EQ(per_flush, std::vector<std::size_t>(5, 1));
  ASSERT_EQ(results.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(results[n - 1], platform::FileFault::none) << platform::describe(results[n - 1]);
    EXPECT_EQ(audio_of(read_file(dir / ("Track0" + std::to_string(n) + ".mp3"))), audio[n - 1]);
  }
}

TEST_F(TinyDisk, TagThatMustGrowFailsAndLeavesTheOldFileAndNoTemporaryFile) {
  const std::string path = dir / "Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(6000);  // 2.5 MB: no room for a copy
  write_file(path, audio);

  EXPECT_EQ(write_tags(path, sample_info()), 0);

  EXPECT_EQ(read_file(path), audio);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

// An album of 98 on an ext4 image (no shared blocks: every new file a whole copy) with free
// space for two of its files: every tag grows, and every file is written.
TEST(NearlyFullExt4, AnAlbumOf98GrowsWithRoomForTwoFiles) {
  testing_support::ImageMount image;
  const std::string why =
      image.make_and_mount("ext4", "64M", "mkfs.ext4 -q -F \"$IMG\"", "mount -o loop \"$IMG\" \"$DIR\"");
  if (!why.empty()) {
    GTEST_SKIP() << why;
  }
  constexpr int files = 98;
  const auto track = [&](int n) { return image.folder + "/Track" + (n < 10 ? "0" : "") + std::to_string(n) + ".mp3"; };
  std::vector<std::string> audio;
  for (int n = 1; n <= files; ++n) {
    audio.push_back(testing_support::mpeg_audio(900, static_cast<std::uint32_t>(n)));  // 375 KB
    write_file(track(n), audio.back());
  }
  // The rest of the disk taken, but for room for two more files.
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(image.folder.c_str(), &fs), 0);
  const std::int64_t left = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  const std::int64_t keep = 2 * static_cast<std::int64_t>(audio.front().size()) + (64 << 10);
  const int filler = ::open((image.folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(filler, 0);
  ASSERT_GT(left, keep);
  ASSERT_EQ(::fallocate(filler, 0, 0, left - keep), 0);
  ::close(filler);

  const tags::TagInfo info = sample_info();
  const auto group = tags::begin_write_group();
  std::vector<platform::FileFault> results;
  for (int n = 1; n <= files; ++n) {
    group->add(track(n).c_str(), &info, 1, 1);
    if (!group->full() && n < files) continue;
    const auto done = group->finish();
    results.insert(results.end(), done.begin(), done.end());
  }
  ASSERT_EQ(results.size(), static_cast<std::size_t>(files));
  for (int n = 1; n <= files; ++n) {
    EXPECT_EQ(results[n - 1], platform::FileFault::none) << n << ": " << platform::describe(results[n - 1]);
    EXPECT_EQ(audio_of(read_file(track(n))), audio[n - 1]) << n;
  }
}

// Between two file systems the kernel does not copy; the buffered copy must do as well.
TEST_F(TinyDisk, CopyBetweenFileSystemsIsWholeOrReportsTheFullDisk) {
  TempDir outside;
  std::string bytes(5 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  write_file(outside / "source", bytes);
  const int in = ::open((outside / "source").c_str(), O_RDONLY);
  ASSERT_GE(in, 0);

  const int small = ::open((dir / "small").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_TRUE(platform::copy_range(in, 1, 2 << 20, small, 3));
  ::close(small);
  EXPECT_EQ(read_file(dir / "small"), std::string(3, '\0') + bytes.substr(1, (2 << 20) - 1));

  const int big = ::open((dir / "big").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_FALSE(platform::copy_range(in, 0, 5 << 20, big, 0));
  ::close(big);
  ::close(in);
}

}  // namespace
