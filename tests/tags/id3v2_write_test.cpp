/*
 * Writes tags to a small generated MP3 and reads the ID3v2 tag back through TagLib to check
 * version, encoding and frame contents. The fixture gives each test a fresh file; tests call
 * write_tags, then tag(), which opens the file anew and returns a reference into it. Covered are
 * the frames made from a record, the removal of frames whose field is empty, the survival of
 * frames the record does not own, and the flags that choose between ID3v1 and ID3v2.
 */
#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2header.h>
#include <taglib/textidentificationframe.h>
#include <taglib/uniquefileidentifierframe.h>

#include "tags/mp3_fixture.h"

namespace {

using namespace tagtest;
using TagLib::ID3v2::CommentsFrame;
using TagLib::ID3v2::TextIdentificationFrame;

class Id3v2Write : public testing::Test {
 protected:
  void SetUp() override { write_file(path, testing_support::mpeg_audio(8)); }

  // The file's ID3v2 tag as TagLib reads it (it reads a 2.3 TYER as TDRC).
  TagLib::ID3v2::Tag& tag() {
    // Replacing the File destroys the one before, so a reference from an earlier tag() call dies
    // here. The false skips reading the audio properties.
    file = std::make_unique<TagLib::MPEG::File>(path.c_str(), false);
    EXPECT_TRUE(file->hasID3v2Tag());
    // With true TagLib creates an empty tag where there is none, so the pointer can be
    // dereferenced even after the expectation above has failed.
    return *file->ID3v2Tag(true);
  }

  // Must stay ahead of path, whose initializer uses it. Members are destroyed in reverse order, so
  // file is closed before the folder's object goes.
  TempDir dir;
  std::string path = dir / "Track01.mp3";
  std::unique_ptr<TagLib::MPEG::File> file;
};

TEST_F(Id3v2Write, WritesEveryFieldAsUtf16In23) {
  ASSERT_NE(write_tags(path, sample_info()), 0);
  TagLib::ID3v2::Tag& t = tag();
  EXPECT_EQ(t.header()->majorVersion(), 3u);
  EXPECT_EQ(frame_text(t, "TIT2"), title_utf8);
  EXPECT_EQ(frame_text(t, "TPE1"), artist_utf8);
  EXPECT_EQ(frame_text(t, "TALB"), album_utf8);
  EXPECT_EQ(frame_text(t, "TDRC"), "2001");
  EXPECT_EQ(frame_text(t, "TCON"), genre_utf8);
  EXPECT_EQ(frame_text(t, "TRCK"), "7");  // the comment's number, as the ID3v1.1 track byte
  for (const char* id : {"TIT2", "TPE1", "TALB", "TDRC", "TCON"}) {
    // Asserted, not expected: front() below needs a list that is not empty.
    ASSERT_EQ(t.frameList(id).size(), 1u) << id;
    const auto* text = dynamic_cast<TextIdentificationFrame*>(t.frameList(id).front());
    ASSERT_NE(text, nullptr) << id;
    EXPECT_EQ(text->textEncoding(), TagLib::String::UTF16) << id;
  }
  ASSERT_EQ(t.frameList("COMM").size(), 1u);
  const auto* comment = dynamic_cast<CommentsFrame*>(t.frameList("COMM").front());
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->text().to8Bit(true), "Track07");
  EXPECT_EQ(comment->description().to8Bit(true), "");
  EXPECT_EQ(comment->language(), TagLib::ByteVector("eng"));
  EXPECT_EQ(comment->textEncoding(), TagLib::String::UTF16);
}

// The sample's genre_number is 146, which gives "Jpop" once the name is empty; with a name set,
// the name wins, as WritesEveryFieldAsUtf16In23 shows.
TEST_F(Id3v2Write, GenreFallsBackToTheStandardNameOfTheNumber) {
  tags::TagInfo info = sample_info();
  set(info.genre_name, "");
  ASSERT_NE(write_tags(path, info), 0);
  EXPECT_EQ(frame_text(tag(), "TCON"), "Jpop");

  info.genre_number = 200;  // no standard name: no genre at all
  file.reset();  // TagLib holds a file without write sharing on Windows
  ASSERT_NE(write_tags(path, info), 0);
  // The file still carried "Jpop" from the first write, so the second has to remove the frame, not
  // merely leave it out.
  EXPECT_TRUE(tag().frameList("TCON").isEmpty());
}

// The first write puts the frames there, so that the second has something to remove.
TEST_F(Id3v2Write, EmptyFieldsRemoveTheirFrames) {
  ASSERT_NE(write_tags(path, sample_info()), 0);
  tags::TagInfo info = sample_info();
  set(info.artist, "");
  set(info.year, "");
  set(info.comment, "");
  ASSERT_NE(write_tags(path, info), 0);
  TagLib::ID3v2::Tag& t = tag();
  EXPECT_EQ(frame_text(t, "TIT2"), title_utf8);
  for (const char* id : {"TPE1", "TDRC", "TYER", "COMM"}) EXPECT_TRUE(t.frameList(id).isEmpty()) << id;
}

// Each bad byte becomes one U+FFFD and the letter after it survives. The title literal is split
// because B is a hex digit and would be taken into the \xA0 escape.
TEST_F(Id3v2Write, UnconvertibleBytesShowAsReplacementCharacters) {
  tags::TagInfo info = sample_info();
  set(info.title, "A\xA0" "B\xFD");  // 0xA0: a one-byte character without Unicode form
  ASSERT_NE(write_tags(path, info), 0);
  EXPECT_EQ(frame_text(tag(), "TIT2"), "A\uFFFDB\uFFFD");
}

TEST_F(Id3v2Write, KeepsTheFilesOtherFramesAndReplacesOurs) {
  // A file tagged elsewhere: ID3v2.4 with a picture, a described comment (a player's private
  // data) and fields that the record replaces, the track number among them ("02/10" of
  // another album's order).
  {
    TagLib::MPEG::File f(path.c_str(), false);
    TagLib::ID3v2::Tag* t = f.ID3v2Tag(true);
    t->setTitle("Old title");
    t->setYear(1999);
    t->setComment("old comment");
    t->setGenre("Rock");
    // Built by hand because setTrack takes only a number and could not store "02/10".
    auto* track = new TextIdentificationFrame("TRCK", TagLib::String::Latin1);
    track->setText("02/10");
    // The tag takes ownership of the frames added to it, so none is deleted here.
    t->addFrame(track);
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/png");
    picture->setPicture(TagLib::ByteVector(40000, '\x5A'));
    t->addFrame(picture);
    auto* described = new CommentsFrame(TagLib::String::Latin1);
    described->setDescription("iTunNORM");
    described->setText("00000001 00000002");
    t->addFrame(described);
    // Saved as 2.4, so the write under test also has to bring the tag down to 2.3. The block's end
    // closes f before that write.
    ASSERT_TRUE(f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4));
  }
  ASSERT_NE(write_tags(path, sample_info()), 0);

  TagLib::ID3v2::Tag& t = tag();
  EXPECT_EQ(t.header()->majorVersion(), 3u);
  EXPECT_EQ(frame_text(t, "TIT2"), title_utf8);
  EXPECT_EQ(frame_text(t, "TRCK"), "7");
  ASSERT_EQ(t.frameList("APIC").size(), 1u);
  const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(t.frameList("APIC").front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->picture(), TagLib::ByteVector(40000, '\x5A'));
  for (const char* id : {"TIT2", "TDRC", "TCON", "TRCK"}) EXPECT_EQ(t.frameList(id).size(), 1u) << id;
  EXPECT_EQ(frame_text(t, "TDRC"), "2001");
  ASSERT_EQ(t.frameList("COMM").size(), 2u);
  int plain = 0;
  for (TagLib::ID3v2::Frame* frame : t.frameList("COMM")) {
    const auto* comment = dynamic_cast<CommentsFrame*>(frame);
    ASSERT_NE(comment, nullptr);
    if (comment->description().isEmpty()) {
      ++plain;
      EXPECT_EQ(comment->text().to8Bit(true), "Track07");
    } else {
      EXPECT_EQ(comment->text().to8Bit(true), "00000001 00000002");
    }
  }
  // Two described comments would pass the loop; this count demands that exactly one is the
  // record's own.
  EXPECT_EQ(plain, 1);
}

TEST(Id3v2WriteFlags, EachFlagWritesOnlyItsTag) {
  TempDir dir;
  const std::string path = dir / "Track01.mp3";
  write_file(path, testing_support::mpeg_audio(8));
  const tags::TagInfo info = sample_info();
  ASSERT_NE(tags::tag_lib_write(path.c_str(), &info, 1, 0), 0);
  std::string bytes = read_file(path);
  EXPECT_EQ(id3v2_size(bytes), 0u);
  EXPECT_TRUE(has_id3v1(bytes));

  ASSERT_NE(tags::tag_lib_write(path.c_str(), &info, 0, 1), 0);
  // bytes still holds the file as read before the second write, so this is the old block.
  const std::string before_v1 = id3v1_of(bytes);
  bytes = read_file(path);
  EXPECT_GT(id3v2_size(bytes), 0u);
  EXPECT_EQ(id3v1_of(bytes), before_v1);
  EXPECT_EQ(audio_of(bytes), testing_support::mpeg_audio(8));
}

}  // namespace
