// TagLib for Windows is cross-built here from Debian's source with its own utf8-cpp
// headers standing in for the system's: these check that build's text conversions and
// ID3v2 rendering, which every tag the Windows build writes goes through.
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevector.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tstring.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(TagLibBuild, ConvertsUtf8BothWays) {
  const std::string text = "曲名 ①～ 𠮷";
  const TagLib::String string(text, TagLib::String::UTF8);
  EXPECT_EQ(string.size(), 8u);  // 𠮷 is a surrogate pair in UTF-16
  EXPECT_EQ(string.to8Bit(true), text);
}

TEST(TagLibBuild, WritesAndReadsBackUtf16Frames) {
  TagLib::ID3v2::Tag tag;
  auto frame = std::make_unique<TagLib::ID3v2::TextIdentificationFrame>("TIT2", TagLib::String::UTF16);
  frame->setText(TagLib::String("夜明けの歌", TagLib::String::UTF8));
  tag.addFrame(frame.release());
  TagLib::ByteVector bytes = tag.render(TagLib::ID3v2::v3);
  ASSERT_EQ(bytes.mid(0, 4), TagLib::ByteVector("ID3\x03", 4));
  const int at = bytes.find("TIT2");
  ASSERT_GT(at, 0);
  EXPECT_EQ(bytes[static_cast<unsigned int>(at) + 10], '\x01') << "UTF-16 with a byte order mark";

  bytes.append(TagLib::ByteVector(64, '\0'));
  TagLib::ByteVectorStream stream(bytes);
  TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
  ASSERT_NE(file.ID3v2Tag(), nullptr);
  EXPECT_EQ(file.ID3v2Tag()->title().to8Bit(true), "夜明けの歌");
}

}  // namespace
