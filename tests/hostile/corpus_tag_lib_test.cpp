/*
 * Runs one test per row of corpus(), whose outcome picks the path: a refused file ends after a
 * byte comparison, a written one goes on to tag checks and a second write. Both writes are
 * compared with the bytes read before the first. A separate test matches the rows against the
 * folder, so an .mp3 added without a row fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "hostile/hostile_corpus.h"
#include "support/files.h"
#include "tags/mp3_fixture.h"

// Every file of the hostile corpus, copied into a fresh folder and written by the tag library.
namespace {

using namespace hostile_test;
using namespace tagtest;

class CorpusTagLibWrite : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusTagLibWrite, EndsAsAUserExpects) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  const std::string before = read_file(corpus_path(GetParam().name));
  write_file(path, before);

  const int result = write_tags(path, sample_info());

  // The exact listing also catches a temporary file left behind, whether the write succeeded or
  // was refused.
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
  const std::string bytes = read_file(path);
  if (GetParam().outcome == Outcome::refused) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bytes, before);
    return;
  }
  ASSERT_NE(result, 0);
  expect_one_tag_of_each(bytes);
  EXPECT_TRUE(kept_bytes(bytes) == kept_bytes(before)) << "the audio changed";
  {
    // The scope closes this reader before the second write below opens the same path.
    TagLib::MPEG::File file(path.c_str(), false);
    ASSERT_TRUE(file.hasID3v2Tag());
    EXPECT_EQ(frame_text(*file.ID3v2Tag(), "TIT2"), title_utf8);
    EXPECT_EQ(frame_text(*file.ID3v2Tag(), "TPE1"), artist_utf8);
    EXPECT_EQ(frame_text(*file.ID3v2Tag(), "COMM"), "Track07");
  }
  // The ID3v1 tag is the last 128 bytes and its title follows the 3 bytes "TAG", hence 128 - 3 =
  // 125 from the end.
  EXPECT_EQ(bytes.substr(bytes.size() - 125, 16), title_sjis);
  if (GetParam().check_more) GetParam().check_more(path, bytes);

  // Written once, the file is ours: the next write (now in place: a title no longer than the
  // first fits wherever the first did) keeps the same audio.
  tags::TagInfo info = sample_info();
  set(info.title, "Again");
  ASSERT_NE(write_tags(path, info), 0);
  const std::string again = read_file(path);
  EXPECT_EQ(again.size(), bytes.size());
  EXPECT_TRUE(kept_bytes(again) == kept_bytes(before)) << "the audio changed on the second write";
  TagLib::MPEG::File file(path.c_str(), false);
  // Passing true creates a missing tag, so a lost one fails on its empty title instead of a null
  // pointer.
  EXPECT_EQ(file.ID3v2Tag(true)->title().to8Bit(true), "Again");
  EXPECT_EQ(file.ID3v1Tag(true)->title().to8Bit(true), "Again");
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusTagLibWrite, testing::ValuesIn(corpus()),
                         [](const testing::TestParamInfo<CorpusFile>& p) { return test_name(p.param.name); });

TEST(HostileCorpus, EveryFileHasARow) {
  std::set<std::string> rows;
  for (const auto& file : corpus()) rows.insert(file.name);
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::fs_path(corpus_path("")))) {
    if (entry.path().extension() == ".mp3") files.insert(testing_support::utf8_of(entry.path().filename()));
    // Checked for all entries, not just .mp3 files: 65535 bytes pass, 65536 fail.
    EXPECT_LT(entry.file_size(), 64u * 1024) << entry.path();
  }
  EXPECT_EQ(files, rows);
}

}  // namespace
