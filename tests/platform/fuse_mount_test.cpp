// FAT, exFAT and NTFS mounted through FUSE, as USB sticks and SD cards are on older systems:
// no swap of two names, no RENAME_NOREPLACE, no hard links (FAT, exFAT), no permissions, and
// time stamps too coarse to show another program's write. Real mounts of small images;
// skipped where this machine cannot make them. stress/others_on_fuse meets the other program
// at random moments.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_fault.h"
#include "support/injected_faults.h"
#include "platform/rename.h"
#include "support/image_mount.h"
#include "tags/mp3_fixture.h"

namespace testing_support {
void PrintTo(const FuseKind& k, std::ostream* os) { *os << k.name; }
}  // namespace testing_support

namespace {

using namespace tagtest;
using testing_support::FuseKind;

// The folder's names once FUSE has let go of the files we closed: a file replaced while still
// open is kept under a hidden ".fuse_hidden..." name until the driver hears of the last close,
// which the kernel tells it after close() returns. A file we leave open keeps that name, and
// shows after the 2 s.
std::string settled_listing(const std::string& folder) {
  std::string names = listing(folder);
  for (int waited_ms = 0; names.find(".fuse_hidden") != std::string::npos && waited_ms < 2000; waited_ms += 10) {
    ::usleep(10000);
    names = listing(folder);
  }
  return names;
}

class FuseMount : public testing::TestWithParam<FuseKind> {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::fuse_unavailable(); !why.empty()) GTEST_SKIP() << why;
    if (const std::string why = image.make_and_mount(GetParam().name, "16M", GetParam().make, GetParam().mount); !why.empty())
      GTEST_SKIP() << why;
  }

  testing_support::ImageMount image;
  const std::string& folder = image.folder;
};

TEST_P(FuseMount, RenameWorksAndNeverReplaces) {
  write_file(folder + "/a", "first");
  write_file(folder + "/b", "second");
  EXPECT_EQ(platform::rename_no_replace(folder + "/a", folder + "/b"), platform::FileFault::name_exists);
  EXPECT_EQ(read_file(folder + "/b"), "second");
  EXPECT_EQ(platform::rename_no_replace(folder + "/a", folder + "/(Artist)Title.mp3"), platform::FileFault::none);
  EXPECT_EQ(read_file(folder + "/(Artist)Title.mp3"), "first");
  EXPECT_EQ(settled_listing(folder), "(Artist)Title.mp3\nb\n");
}

TEST_P(FuseMount, TagThatMustGrowIsWrittenWithTheSameAudio) {
  const std::string path = folder + "/Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(60, 8);
  write_file(path, audio);
  ASSERT_NE(write_tags(path, sample_info()), 0);
  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  EXPECT_GT(id3v2_size(bytes), 0u);
  EXPECT_EQ(settled_listing(folder), "Track01.mp3\n");
}

TEST_P(FuseMount, FileReplacedDuringTheWriteIsLeftAlone) {
  const std::string path = folder + "/Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60, 8));
  const std::string theirs = testing_support::mpeg_audio(61, 9);
  const testing_support::InjectedFault meanwhile(testing_support::Step::replace, [&](std::int64_t) {
    write_file(folder + "/other.mp3", theirs);
    EXPECT_EQ(::rename((folder + "/other.mp3").c_str(), path.c_str()), 0);
    return 0;
  });
  EXPECT_EQ(write_tags(path, sample_info()), 0);
  EXPECT_EQ(read_file(path), theirs);
  EXPECT_EQ(settled_listing(folder), "Track01.mp3\n");
}

// The time stamps of these file systems do not show a write made a moment after the file was
// opened; a watch on the file does.
TEST_P(FuseMount, ChangeWrittenDuringTheWriteIsKept) {
  const std::string path = folder + "/Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(60, 8);
  write_file(path, audio);
  std::string theirs = audio;
  theirs.replace(1000, 4, "\x55\x55\x55\x55");
  const testing_support::InjectedFault meanwhile(testing_support::Step::replace, [&](std::int64_t) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(::pwrite(fd, theirs.data() + 1000, 4, 1000), 4);
    ::close(fd);
    return 0;
  });
  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::changed);
  EXPECT_EQ(read_file(path), theirs);
  EXPECT_EQ(settled_listing(folder), "Track01.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuseMount, testing::ValuesIn(testing_support::fuse_kinds),
                         [](const testing::TestParamInfo<FuseKind>& p) { return std::string(p.param.name); });

}  // namespace
