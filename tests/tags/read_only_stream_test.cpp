#include "tags/read_only_stream.h"

#include <gtest/gtest.h>

#include "platform/target_file.h"

#include "support/files.h"

namespace {

std::string as_string(const TagLib::ByteVector& v) { return std::string(v.data(), v.size()); }

TEST(ReadOnlyStream, ReadsAnyPieceAsTheFileHoldsIt) {
  testing_support::TempDir dir;
  std::string bytes(40000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  testing_support::write_file(dir / "f", bytes);
  platform::TargetFile target;
  ASSERT_EQ(platform::open_target((dir / "f").c_str(), target), platform::FileFault::none);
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

}  // namespace
