#include <gtest/gtest.h>

#include <cerrno>

#include "support/injected_faults.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// A read that the disk fails (EIO) is never taken for the end of the file: the write gives 0
// and leaves the file as it was.
struct ReadErrorCase {
  const char* name;
  std::function<std::string()> file;  // the file before the write
  // Which reads fail, given the file's size: those that end where this says.
  std::function<bool(std::int64_t read_end, std::int64_t size)> fails;
};

void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }

class ReadError : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadError, GivesZeroAndLeavesTheFileUntouched) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, GetParam().file());
  const std::string before = read_file(path);
  const auto size = static_cast<std::int64_t>(before.size());
  const testing_support::InjectedFault eio(testing_support::Step::read, [&](std::int64_t read_end) {
    return GetParam().fails(read_end, size) ? EIO : 0;
  });

  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::io_error);

  EXPECT_GT(eio.hits(), 0);
  EXPECT_EQ(read_file(path), before);
  EXPECT_EQ(listing(dir.path()), "Track01.mp3\n");
}

// Written by us once (a roomy ID3v2 tag and an ID3v1 tag): the next write fits in place.
std::string tagged_file() {
  TempDir dir;
  write_file(dir / "f.mp3", testing_support::mpeg_audio(60, 5));
  tags::TagInfo info = sample_info();
  set(info.title, "Old");
  EXPECT_NE(write_tags(dir / "f.mp3", info), 0);
  return read_file(dir / "f.mp3");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadError,
    testing::Values(
        // Where the old ID3v1 tag is looked for: taken for "no tag", a second one was appended.
        ReadErrorCase{"WhileLookingForTheId3v1Tag", tagged_file,
                      [](std::int64_t end, std::int64_t size) { return end > size - 128; }},
        // While the audio is copied into the new file of a tag that must grow (the copy ends
        // where the old ID3v1 tag begins; no read of TagLib's ends there).
        ReadErrorCase{"WhileCopyingTheAudio",
                      [] {
                        std::string bytes = testing_support::mpeg_audio(60, 6);
                        return bytes + "TAG" + std::string(125, ' ');
                      },
                      [](std::int64_t end, std::int64_t size) { return end == size - 128; }}),
    [](const testing::TestParamInfo<ReadErrorCase>& p) { return std::string(p.param.name); });

}  // namespace
