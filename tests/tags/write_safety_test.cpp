#include <gtest/gtest.h>
#include <taglib/id3v2tag.h>

#include <chrono>
#include <filesystem>

#include "support/file_ops.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;
using testing_support::fs_path;
namespace fs = std::filesystem;

constexpr std::size_t frames = 60;

class WriteSafety : public testing::Test {
 protected:
  void SetUp() override { write_file(path, audio); }

  TempDir dir;
  std::string path = dir / "Track01.mp3";
  std::string audio = testing_support::mpeg_audio(frames, 42);
};

TEST_F(WriteSafety, TagThatMustGrowGoesIntoANewFileWithTheSameAudio) {
  // Windows keeps only a read-only attribute of these bits; the new file must get that too.
  fs::permissions(fs_path(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::perms mode = fs::status(fs_path(path)).permissions();
  const auto id = testing_support::file_id_of(path);

  ASSERT_NE(write_tags(path, sample_info()), 0);

  const std::string bytes = read_file(path);
  EXPECT_EQ(audio_of(bytes), audio);
  // Room for the next write: whole 4 KiB, at least 2 KiB of it padding.
  const std::size_t tag_size = id3v2_size(bytes);
  EXPECT_EQ(tag_size % 4096, 0u);
  EXPECT_LT(bytes.find_last_not_of('\0', tag_size - 1), tag_size - 2048);
  EXPECT_NE(testing_support::file_id_of(path), id);  // renamed over, not shifted in place
  EXPECT_EQ(fs::status(fs_path(path)).permissions(), mode);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

TEST_F(WriteSafety, TagThatFitsChangesOnlyTheTagBytesInPlace) {
  ASSERT_NE(write_tags(path, sample_info()), 0);
  const std::string first = read_file(path);
  const auto inode = testing_support::file_id_of(path);

  // A corrected title at the field's full length, and every other field filled in too.
  tags::TagInfo info = sample_info();
  set(info.title, std::string(126, '\x82') + "\xA0");
  set(info.artist, std::string(127, 'A'));
  set(info.album, std::string(127, '\xB1'));
  set(info.comment, std::string(130, 'c'));
  set(info.genre_name, std::string(127, 'g'));
  ASSERT_NE(write_tags(path, info), 0);

  const std::string second = read_file(path);
  EXPECT_EQ(testing_support::file_id_of(path), inode);
  ASSERT_EQ(second.size(), first.size());
  const std::size_t tag_size = id3v2_size(first);
  EXPECT_EQ(id3v2_size(second), tag_size);
  EXPECT_NE(second.substr(0, tag_size), first.substr(0, tag_size));
  EXPECT_EQ(second.substr(tag_size, second.size() - tag_size - 128), first.substr(tag_size, first.size() - tag_size - 128));
  EXPECT_NE(id3v1_of(second), id3v1_of(first));
}

TEST_F(WriteSafety, TheSameTagAgainWritesNothing) {
  ASSERT_NE(write_tags(path, sample_info()), 0);
  const auto long_ago = fs::last_write_time(fs_path(path)) - std::chrono::hours(24 * 365 * 10);
  fs::last_write_time(fs_path(path), long_ago);
  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(fs::last_write_time(fs_path(path)), long_ago);  // no write touched the file
}

TEST_F(WriteSafety, TagWithoutPaddingGrowsAndKeepsTheAudio) {
  // Another tagger's tight tag: one frame (TIT2 "x") and not a byte more, then the audio.
  const std::string frame("TIT2\0\0\0\x02\0\0\0x", 12);
  write_file(path, id3v2_header(frame.size()) + frame + audio);

  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(audio_of(read_file(path)), audio);
}

TEST_F(WriteSafety, LeavesUnknownTrailingTagsWithTheAudio) {
  // An APE tag before where the ID3v1 tag goes: not ours, so it stays where it is.
  const std::string ape = "APETAGEX" + std::string(24, '\0');
  write_file(path, audio + ape);
  ASSERT_NE(write_tags(path, sample_info()), 0);
  EXPECT_EQ(audio_of(read_file(path)), audio + ape);
}

TEST_F(WriteSafety, AKilledWritesLeftoverIsRemovedByTheNextWrite) {
  const std::string leftover = dir / ".Track01.mp3.k1LLed.tunaro-tmp";
  write_file(leftover, "half a file");
  ASSERT_NE(write_tags(path, sample_info()), 0);  // grows
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  write_file(leftover, "half a file");
  ASSERT_NE(write_tags(path, sample_info()), 0);  // fits
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

TEST_F(WriteSafety, ALongNameStillGetsATemporaryFileBesideIt) {
  const std::string long_path = dir / (std::string(247, 'n') + ".mp3");  // 251 bytes
  fs::rename(fs_path(path), fs_path(long_path));
  ASSERT_NE(write_tags(long_path, sample_info()), 0);
  EXPECT_EQ(audio_of(read_file(long_path)), audio);
  EXPECT_EQ(listing(dir.path()), std::string(247, 'n') + ".mp3\n");
}

TEST_F(WriteSafety, SymlinkIsWrittenThroughAndStaysALink) {
  TempDir elsewhere;
  const std::string link = elsewhere / "Track01.mp3";
  fs::create_symlink(fs_path(path), fs_path(link));

  ASSERT_NE(write_tags(link, sample_info()), 0);  // grows: new file beside the target
  EXPECT_TRUE(fs::is_symlink(fs_path(link)));
  EXPECT_EQ(audio_of(read_file(path)), audio);
  EXPECT_GT(id3v2_size(read_file(path)), 0u);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  EXPECT_EQ(listing(elsewhere.path()), "Track01.mp3\n");
}

TEST_F(WriteSafety, HardLinkedFileIsWrittenOnlyInPlace) {
  const std::string other = dir / "other.mp3";
  ASSERT_TRUE(testing_support::hard_link(path, other));

  // Growing would leave the other name with the old file: refused, both untouched.
  EXPECT_EQ(write_tags(path, sample_info()), 0);
  EXPECT_EQ(read_file(path), audio);

  // Once the tag has room, both names see the new one.
  fs::remove(fs_path(other));
  ASSERT_NE(write_tags(path, sample_info()), 0);
  ASSERT_TRUE(testing_support::hard_link(path, other));
  tags::TagInfo info = sample_info();
  set(info.title, "Corrected");
  ASSERT_NE(write_tags(path, info), 0);
  EXPECT_EQ(read_file(other), read_file(path));
  EXPECT_EQ(read_file(other).substr(read_file(other).size() - 125, 9), "Corrected");
}

}  // namespace
