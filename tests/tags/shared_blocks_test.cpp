// File systems that share blocks between files (btrfs, XFS made with reflink=1): a tag that
// must grow gives the new file the old one's audio blocks instead of a copy. Real loop-mounted
// images; skipped where this machine cannot make them.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/owned_file.h"
#include "support/image_mount.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

struct SharingKind {
  const char* name;
  const char* make;  // makes a file system in $IMG
  const char* size;
};

void PrintTo(const SharingKind& k, std::ostream* os) { *os << k.name; }

// The audio of about 4 MB, as a tune of an album is.
std::string tune_audio() { return testing_support::mpeg_audio(9600, 3); }

// Bytes of [from, to) that lie in extents the file shares with another file.
std::int64_t shared_bytes(const std::string& path, std::int64_t from, std::int64_t to) {
  const platform::OwnedFile fd(::open(path.c_str(), O_RDONLY));
  constexpr unsigned max_extents = 512;
  std::vector<char> buffer(sizeof(fiemap) + max_extents * sizeof(fiemap_extent));
  auto* map = reinterpret_cast<fiemap*>(buffer.data());
  map->fm_start = 0;
  map->fm_length = FIEMAP_MAX_OFFSET;
  map->fm_flags = FIEMAP_FLAG_SYNC;
  map->fm_extent_count = max_extents;
  if (fd.get() < 0 || ioctl(fd.get(), FS_IOC_FIEMAP, map) != 0) return -1;
  std::int64_t shared = 0;
  for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
    const fiemap_extent& e = map->fm_extents[i];
    if (!(e.fe_flags & FIEMAP_EXTENT_SHARED)) continue;
    const auto begin = std::max<std::int64_t>(from, static_cast<std::int64_t>(e.fe_logical));
    const auto end = std::min<std::int64_t>(to, static_cast<std::int64_t>(e.fe_logical + e.fe_length));
    if (end > begin) shared += end - begin;
  }
  return shared;
}

std::int64_t free_bytes(const std::string& folder) {
  struct statvfs fs {};
  if (statvfs(folder.c_str(), &fs) != 0) return -1;
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

class SharedBlocks : public testing::TestWithParam<SharingKind> {
 protected:
  void SetUp() override {
    if (const std::string why = image.make_and_mount(GetParam().name, GetParam().size, GetParam().make,
                                                     "mount -o loop \"$IMG\" \"$DIR\"");
        !why.empty())
      GTEST_SKIP() << why;
  }

  testing_support::ImageMount image;
  const std::string& folder = image.folder;
};

// A file without a tag, one whose tag has no room, and one whose old tag ends inside a block.
TEST_P(SharedBlocks, GrowingTagSharesTheAudioBlocks) {
  const std::string audio = tune_audio();
  const std::string starts[] = {"", testing_support::id3v2_header(0), testing_support::id3v2_header(100) + std::string(100, '\0')};
  for (const std::string& start : starts) {
    SCOPED_TRACE(start.size());
    const std::string path = folder + "/Track01.mp3";
    write_file(path, start + audio);
    // A second name for the old file's blocks, so that they stay shared once the old file is gone.
    const std::string kept = folder + "/kept";
    {
      const platform::OwnedFile from(::open(path.c_str(), O_RDONLY));
      const platform::OwnedFile to(::open(kept.c_str(), O_WRONLY | O_CREAT, 0644));
      ASSERT_EQ(ioctl(to.get(), FICLONE, from.get()), 0);
    }
    ::sync();
    ASSERT_NE(write_tags(path, sample_info()), 0);
    const std::string bytes = read_file(path);
    EXPECT_EQ(audio_of(bytes), audio);
    EXPECT_TRUE(has_id3v1(bytes));
    EXPECT_GE(id3v2_size(bytes), 2048u);
    EXPECT_EQ(id3v2_size(bytes) % 4096, start.size() % 4096);
    // All but the two partial blocks at the ends of the audio.
    const auto audio_begin = static_cast<std::int64_t>(id3v2_size(bytes));
    const std::int64_t shared = shared_bytes(path, audio_begin, audio_begin + static_cast<std::int64_t>(audio.size()));
    EXPECT_GE(shared, static_cast<std::int64_t>(audio.size()) - 2 * 4096);
    EXPECT_EQ(listing(folder), "Track01.mp3\nkept\n");
    ::unlink(path.c_str());
    ::unlink(kept.c_str());
  }
}

// With less free space than one file a copy cannot be made; shared blocks need none.
TEST_P(SharedBlocks, GrowingTagFitsWhereACopyCannot) {
  const std::string audio = tune_audio();
  const std::string path = folder + "/Track01.mp3";
  const std::string old_tag = testing_support::id3v2_header(0);  // ends inside a block
  write_file(path, old_tag + audio);
  ::sync();
  const std::string filler = folder + "/filler";
  {
    const platform::OwnedFile fd(::open(filler.c_str(), O_WRONLY | O_CREAT, 0644));
    ASSERT_GE(fd.get(), 0);
    // Leaves about 1 MiB: enough for a tag and metadata, a quarter of the audio.
    for (std::int64_t left = free_bytes(folder) - (1 << 20); left > (1 << 20); left = free_bytes(folder) - (1 << 20)) {
      struct stat st {};
      ASSERT_EQ(fstat(fd.get(), &st), 0);
      if (fallocate(fd.get(), 0, st.st_size, left) != 0) break;
      ::syncfs(fd.get());
    }
  }
  ::sync();
  const std::int64_t before = free_bytes(folder);
  ASSERT_LT(before, static_cast<std::int64_t>(audio.size())) << "the image kept room for a copy";
  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(audio_of(read_file(path)), audio);
  ::sync();
  EXPECT_GT(free_bytes(folder), before - (1 << 20)) << "the write took space for a copy";
  EXPECT_EQ(listing(folder), "Track01.mp3\nfiller\n");
}

INSTANTIATE_TEST_SUITE_P(Images, SharedBlocks,
                         testing::Values(SharingKind{"btrfs", "mkfs.btrfs -q \"$IMG\"", "128M"},
                                         // XFS refuses images under 300 MiB; the file stays sparse.
                                         SharingKind{"xfs", "mkfs.xfs -q -m reflink=1 \"$IMG\"", "300M"}),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
