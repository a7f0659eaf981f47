#include <gtest/gtest.h>

#include <cerrno>

#include "platform/injected_faults.h"
#include "taglib/mp3_fixture.h"

namespace {

using namespace tagtest;

// A growing write gives the new file the old one's mode. A file system without Unix
// permissions (FAT through FUSE answers ENOSYS) has no mode to keep: the write goes on. Where
// the mode exists and cannot be set, the write fails and the old file stays.
TEST(CopyMode, OnlyAFileSystemWithoutPermissionsMayLeaveItOut) {
  for (const auto& [error, writes] : std::vector<std::pair<int, bool>>{{ENOSYS, true}, {EOPNOTSUPP, true}, {EPERM, false}, {EIO, false}}) {
    TempDir dir;
    const std::string path = dir / "Track01.mp3";
    const std::string audio = testing_support::mpeg_audio(60, 4);
    write_file(path, audio);
    const platform::InjectedFault no_mode(platform::Step::copy_mode, [&](std::int64_t) { return error; });

    EXPECT_EQ(write_tags(path, sample_info()) != 0, writes) << error;

    EXPECT_EQ(no_mode.hits(), 1) << error;
    EXPECT_EQ(audio_of(read_file(path)), audio) << error;
    if (!writes) {
      EXPECT_EQ(read_file(path), audio) << error;
    }
    EXPECT_EQ(listing(dir.path()), "Track01.mp3\n") << error;
  }
}

}  // namespace
