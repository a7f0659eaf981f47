/*
 * Writes tags into generated MPEG audio in a temporary folder and checks the ID3v1 block, the
 * file's last 128 bytes, slice by slice: title at 3, artist at 33, album at 63, year at 93,
 * comment at 97, track at 126 and genre at 127. Tests hand a record, often with a field changed,
 * to written_id3v1 and compare the slices with zero-padded text. The last test calls nearest_sjis
 * directly and touches no file.
 */
#include <gtest/gtest.h>

#include "sjis/encoding.h"
#include "tags/id3v1_block.h"
#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;

// ASSERT_ macros need a void function, so a failure here is recorded and the test goes on. Without
// a tag id3v1_of gives "", which the size check reports.
std::string written_id3v1(const tags::TagInfo& info) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(8));
  EXPECT_NE(write_tags(path, info), 0);
  const std::string block = id3v1_of(read_file(path));
  EXPECT_EQ(block.size(), 128u);
  return block;
}

std::string field(const std::string& block, std::size_t offset, std::size_t size) {
  return block.substr(offset, size);
}

// The zeros are part of the comparison: "Track07" in 28 bytes must be followed by 21 zero bytes,
// so leftovers behind a short text fail the test.
std::string padded(std::string_view text, std::size_t size) {
  std::string out(text);
  out.resize(size, '\0');
  return out;
}

TEST(Id3v1Write, CarriesTheShiftJisBytesAsTheyStand) {
  const std::string block = written_id3v1(sample_info());
  EXPECT_EQ(field(block, 0, 3), "TAG");
  EXPECT_EQ(field(block, 3, 30), padded(title_sjis, 30));
  EXPECT_EQ(field(block, 33, 30), padded(artist_sjis, 30));
  EXPECT_EQ(field(block, 63, 30), padded(album_sjis, 30));
  EXPECT_EQ(field(block, 93, 4), "2001");
  EXPECT_EQ(field(block, 97, 28), padded("Track07", 28));
  EXPECT_EQ(block[125], '\0');  // ID3v1.1: the track byte follows
  EXPECT_EQ(block[126], 7);
  // Where char is signed, 146 would compare as -110 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(block[127]), 146);
}

TEST(Id3v1Write, BytesWithoutUnicodeFormStayToo) {
  tags::TagInfo info = sample_info();
  set(info.title, "\x80\xFD\xA0\x81\x40");  // not CP932 text, but what the record holds
  EXPECT_EQ(field(written_id3v1(info), 3, 30), padded("\x80\xFD\xA0\x81\x40", 30));
}

struct CutCase {
  // Ends up in the test's name, so it must be unique and hold only ASCII letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::size_t kept;  // bytes of text that fit the 30-byte field
};

// GoogleTest finds this by argument lookup, so it has to stay in CutCase's namespace; without it a
// failure prints the struct's raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class Id3v1Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Id3v1Cut, CutsTextsOnACharacterBoundary) {
  const CutCase& c = GetParam();
  tags::TagInfo info = sample_info();
  set(info.title, c.text);
  set(info.album, c.text);
  const std::string block = written_id3v1(info);
  EXPECT_EQ(field(block, 3, 30), padded(c.text.substr(0, c.kept), 30));
  EXPECT_EQ(field(block, 63, 30), padded(c.text.substr(0, c.kept), 30));
}

const std::string kanji_5c = "\x95\x5c";  // 表: its second byte is a backslash
const std::string kanji_9x = "\x83\x93";  // ン: its second byte is a lead byte value

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// KanjiAcross30 has its pair at bytes 30 and 31, so a cut at 30 would leave a lone 0x95: 29 stay.
// In KanjiEndingAt30 the last byte that fits, 0x93, only looks like a lead byte, so characters
// must be told apart from the start of the text. KanjiAfterOddStart keeps 1 + 14 * 2 = 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, Id3v1Cut,
    testing::Values(CutCase{"ExactlyThirty", std::string(30, 'a'), 30},
                    CutCase{"AsciiOverlong", std::string(40, 'a'), 30},
                    CutCase{"KanjiAcross30", std::string(29, 'a') + kanji_5c, 29},
                    CutCase{"KanjiEndingAt30", std::string(28, 'a') + kanji_9x + "b", 30},
                    CutCase{"AllKanji", repeat(kanji_9x, 20), 30},
                    CutCase{"HalfWidthKana", std::string(35, '\xB1'), 30},
                    CutCase{"KanjiAfterOddStart", std::string("a").append(repeat(kanji_5c, 20)), 29}),
    [](const testing::TestParamInfo<CutCase>& p) { return std::string(p.param.name); });

TEST(Id3v1Write, CommentTakes28BytesAndGivesTheTrackNumber) {
  tags::TagInfo info = sample_info();
  set(info.comment, std::string(27, 'c') + kanji_5c);  // the kanji would end at byte 29
  std::string block = written_id3v1(info);
  EXPECT_EQ(field(block, 97, 28), padded(std::string(27, 'c'), 28));
  EXPECT_EQ(block[126], 0);  // no track number in that comment

  set(info.comment, "Track123");
  EXPECT_EQ(written_id3v1(info)[126], 123);
  set(info.comment, "Track256");
  // 256 is one more than the track byte can hold.
  EXPECT_EQ(written_id3v1(info)[126], 0);
}

TEST(Id3v1Write, GenreByteAndYearFollowTheRecord) {
  tags::TagInfo info = sample_info();
  info.genre_number = 200;  // no name, still a number the byte can hold
  set(info.year, "0123");
  std::string block = written_id3v1(info);
  EXPECT_EQ(static_cast<unsigned char>(block[127]), 200);
  // The leading zero must survive, so the year is copied as text.
  EXPECT_EQ(field(block, 93, 4), "0123");

  info.genre_number = -1;
  set(info.year, "");
  block = written_id3v1(info);
  EXPECT_EQ(static_cast<unsigned char>(block[127]), 255);  // "none"
  EXPECT_EQ(field(block, 93, 4), std::string(4, '\0'));
}

TEST(Id3v1Write, ReplacesAnOldId3v1TagInsteadOfAddingOne) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(8));
  ASSERT_NE(write_tags(path, sample_info()), 0);
  const std::size_t size = read_file(path).size();
  tags::TagInfo info = sample_info();
  set(info.title, "Second");
  ASSERT_NE(write_tags(path, info), 0);
  const std::string bytes = read_file(path);
  // A second block would make the file 128 bytes longer.
  EXPECT_EQ(bytes.size(), size);
  EXPECT_EQ(field(id3v1_of(bytes), 3, 30), padded("Second", 30));
}

// A whole text for ID3v1's Shift-JIS: each character it lacks as its nearest form.
TEST(Id3v1Write, WholeTextsTakeTheNearestFormOfWhatShiftJisLacks) {
  // A replacement may be longer than its character (ß gives "ss"), and one without a near form
  // gives "?".
  const std::pair<const char*, std::string> cases[] = {
      {"Björk", "Bjork"},
      {"Café del Mar", "Cafe del Mar"},
      {"Straße", "Strasse"},
      {"Łódź", "Lodz"},
      // Quotes and dashes Shift-JIS has stay; those it lacks (U+201E, U+2013) take ASCII.
      {"„Jetzt“ – Don’t…", "\"Jetzt" + sjis::from_utf8("“").value() + " - Don" + sjis::from_utf8("’t…").value()},
      {"日本語のｶﾀｶﾅé", sjis::from_utf8("日本語のｶﾀｶﾅ").value() + "e"},
      {"🎵", "?"},
  };
  for (const auto& [utf8, expected] : cases) EXPECT_EQ(tags::nearest_sjis(utf8), expected) << utf8;
}

}  // namespace
