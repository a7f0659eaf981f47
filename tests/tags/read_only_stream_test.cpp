#include "tags/read_only_stream.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/target_file.h"

#include "support/files.h"

namespace {

std::string as_string(const TagLib::ByteVector& v) { return std::string(v.data(), v.size()); }

// A file of size bytes that no two nearby pieces share, opened as a tag write opens it.
struct PatternFile {
  explicit PatternFile(std::size_t size) : bytes(size, '\0') {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    testing_support::write_file(dir / "f", bytes);
    EXPECT_EQ(platform::open_target((dir / "f").c_str(), target), platform::FileFault::none);
  }
  testing_support::TempDir dir;
  std::string bytes;
  platform::TargetFile target;
};

TEST(ReadOnlyStream, ReadsAnyPieceAsTheFileHoldsIt) {
  PatternFile file(40000);
  const std::string& bytes = file.bytes;
  platform::TargetFile& target = file.target;
  const testing_support::TempDir& dir = file.dir;
  tags::ReadOnlyStream stream(target.file.get(), static_cast<long>(bytes.size()));

  // Pieces inside a block, across block boundaries, larger than a block, and at the end.
  for (const auto& [at, length] : std::vector<std::pair<long, unsigned long>>{
           {0, 3}, {16380, 10}, {16384 - 64, 128}, {100, 20000}, {39872, 128}, {39990, 100}, {32767, 1}}) {
    stream.seek(at);
    EXPECT_EQ(as_string(stream.readBlock(length)), bytes.substr(static_cast<std::size_t>(at), length)) << at;
    EXPECT_EQ(stream.tell(), std::min<long>(at + static_cast<long>(length), 40000)) << at;
  }
  stream.seek(-128, TagLib::IOStream::End);
  EXPECT_EQ(as_string(stream.readBlock(128)), bytes.substr(40000 - 128));
  stream.seek(-10, TagLib::IOStream::Current);
  EXPECT_EQ(stream.tell(), 40000 - 10);
  stream.seek(-50000, TagLib::IOStream::Current);  // before the start: stays put, as fseek would
  EXPECT_EQ(stream.tell(), 40000 - 10);
  stream.seek(50000);
  EXPECT_TRUE(stream.readBlock(10).isEmpty());

  // Writing does nothing at all.
  stream.seek(0);
  stream.writeBlock("XYZ");
  stream.insert("XYZ", 0, 3);
  stream.removeBlock(0, 100);
  stream.truncate(10);
  EXPECT_TRUE(stream.readOnly());
  target.file.reset();
  EXPECT_EQ(testing_support::read_file(dir / "f"), bytes);
}

// After TagLib read a file, the stream tells whether the tags' bytes still are what it was
// given: the first blocks and the end are kept even when many other blocks were read since.
TEST(ReadOnlyStream, TellsWhetherWhatItServedWasChangedSince) {
  PatternFile file(200000);
  const std::string& bytes = file.bytes;
  tags::ReadOnlyStream stream(file.target.file.get(), static_cast<long>(bytes.size()));
  stream.seek(0);
  stream.readBlock(10);
  stream.seek(20000);
  stream.readBlock(30000);  // larger than a block: read past the cache
  stream.seek(-128, TagLib::IOStream::End);
  stream.readBlock(3);
  for (long at = 50000; at < 180000; at += 16384) {  // more blocks than the cache holds
    stream.seek(at);
    stream.readBlock(1);
  }
  EXPECT_TRUE(stream.reads_as_served(0, 10));
  EXPECT_TRUE(stream.reads_as_served(20000, 30000));
  EXPECT_TRUE(stream.reads_as_served(200000 - 128, 128));

  const auto change = [&](long at) {
    const char other = static_cast<char>(~bytes[static_cast<std::size_t>(at)]);
    ASSERT_TRUE(platform::write_all(file.target.file.get(), std::string_view(&other, 1), at));
  };
  change(5);
  change(30000);
  change(200000 - 1);
  change(190000);  // in a block never read: nothing TagLib found rests on it
  EXPECT_FALSE(stream.reads_as_served(0, 10));
  EXPECT_FALSE(stream.reads_as_served(20000, 30000));
  EXPECT_FALSE(stream.reads_as_served(200000 - 128, 128));
  EXPECT_TRUE(stream.reads_as_served(185000, 10000));
  EXPECT_FALSE(stream.reads_as_served(200000 - 100, 200));  // the file is shorter than that
  EXPECT_FALSE(stream.read_failed());
}

}  // namespace
