// FAT and exFAT mounted through FUSE, as USB sticks and SD cards are on older systems: no
// RENAME_NOREPLACE, no hard links, and (FAT) no permissions at all. Real mounts of small
// images; skipped where this machine cannot make them.

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/injected_faults.h"
#include "platform/rename.h"
#include "support/image_mount.h"
#include "taglib/mp3_fixture.h"

namespace {

using namespace tagtest;

struct FuseKind {
  const char* name;
  const char* make;   // makes the image at $IMG
  const char* mount;  // mounts $IMG at $DIR (a loop device, where the driver wants a block device)
};

void PrintTo(const FuseKind& k, std::ostream* os) { *os << k.name; }

class FuseMount : public testing::TestWithParam<FuseKind> {
 protected:
  void SetUp() override {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse here: FUSE mounts are not possible";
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
  EXPECT_EQ(listing(folder), "(Artist)Title.mp3\nb\n");
}

TEST_P(FuseMount, TagThatMustGrowIsWrittenWithTheSameAudio) {
  const std::string path = folder + "/Track01.mp3";
  const std::string audio = testing_support::mpeg_audio(60, 8);
  write_file(path, audio);
  ASSERT_NE(write_tags(path, sample_info()), 0);
  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  EXPECT_GT(id3v2_size(bytes), 0u);
  EXPECT_EQ(listing(folder), "Track01.mp3\n");
}

TEST_P(FuseMount, FileReplacedDuringTheWriteIsLeftAlone) {
  const std::string path = folder + "/Track01.mp3";
  write_file(path, testing_support::mpeg_audio(60, 8));
  const std::string theirs = testing_support::mpeg_audio(61, 9);
  const platform::InjectedFault meanwhile(platform::Step::replace, [&](std::int64_t) {
    write_file(folder + "/other.mp3", theirs);
    EXPECT_EQ(::rename((folder + "/other.mp3").c_str(), path.c_str()), 0);
    return 0;
  });
  EXPECT_EQ(write_tags(path, sample_info()), 0);
  EXPECT_EQ(read_file(path), theirs);
  EXPECT_EQ(listing(folder), "Track01.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FuseMount,
    testing::Values(FuseKind{"Fat", "mkfs.vfat \"$IMG\"", "fusefat -o rw+ \"$IMG\" \"$DIR\""},
                    FuseKind{"ExFat", "mkfs.exfat \"$IMG\"",
                             "mount.exfat-fuse \"$(losetup -f --show \"$IMG\")\" \"$DIR\""}),
    [](const testing::TestParamInfo<FuseKind>& p) { return std::string(p.param.name); });

}  // namespace
