// Tags as other taggers and players wrote them (tests/data/players, made by make-players there):
// a write through the real tag library gives the file our fields and keeps its audio byte for
// byte and every frame we do not own (pictures, described comments, user text, private data),
// read back through TagLib.
#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/privateframe.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mp3_fixture.h"
#include "support/test_data.h"

namespace {

using namespace tagtest;

// The fixtures' audio: 12 frames of 144 bytes, the same in every file.
constexpr std::size_t audio_size = 12 * 144;

bool is_ours(const TagLib::ID3v2::Frame* frame) {
  const std::string id(frame->frameID().data(), frame->frameID().size());
  if (id == "TIT2" || id == "TPE1" || id == "TALB" || id == "TRCK" || id == "TYER" || id == "TDRC" || id == "TCON") return true;
  const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
  return comment != nullptr && comment->description().isEmpty();
}

// One frame as TagLib reads it, whatever the version it was stored in.
std::string described(const TagLib::ID3v2::Frame* frame) {
  std::string text(frame->frameID().data(), frame->frameID().size());
  text += "|" + frame->toString().to8Bit(true);
  if (const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
    text += "|" + picture->mimeType().to8Bit(true) + "|" + std::to_string(picture->type()) + "|" +
            picture->description().to8Bit(true) + "|" +
            std::string(picture->picture().data(), picture->picture().size());
  } else if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
    text += "|" + std::string(comment->language().data(), comment->language().size());
  } else if (const auto* data = dynamic_cast<const TagLib::ID3v2::PrivateFrame*>(frame)) {
    text += "|" + data->owner().to8Bit(true) + "|" + std::string(data->data().data(), data->data().size());
  }
  return text;
}

// The frames of the file's ID3v2 tag that the write command does not own, sorted.
std::vector<std::string> foreign_frames(const std::string& path) {
  TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
  std::vector<std::string> frames;
  if (TagLib::ID3v2::Tag* tag = file.ID3v2Tag()) {
    for (const TagLib::ID3v2::Frame* frame : tag->frameList())
      if (!is_ours(frame)) frames.push_back(described(frame));
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

struct Player {
  const char* file;
  std::size_t foreign;  // frames we do not own in the fixture
};

TEST(PlayersFiles, AWriteKeepsTheAudioAndTheFramesWeDoNotOwn) {
  const Player players[] = {
      {"v24_picture.mp3", 5},    // APIC, iTunNORM COMM, TXXX, TCOM, TIT3
      {"unsync_v23.mp3", 2},     // TCOM, a described COMM, both with unsynchronised bytes
      {"v22.mp3", 3},            // TCM, COM with a description, PIC
      {"ape_before_id3v1.mp3", 0},  // an APE tag, kept whole
      // Kinds TagLib does not write into a 2.3 tag: each written as a 2.3 frame of its own.
      {"v24_kinds_23_lacks.mp3", 6},  // RVA2, EQU2, TMOO (UTF-8 "Café"), TPRO, TDRL, TSST
      {"v23_rvad.mp3", 3},            // TCOM, RVAD, TSIZ
      {"bad_encoding.mp3", 2},        // TCOM, a TENC whose encoding byte names none
  };
  for (const Player& player : players) {
    SCOPED_TRACE(player.file);
    TempDir dir;
    const std::string path = dir / player.file;
    const std::string before = read_file(testing_support::test_data(std::string("players/") + player.file));
    write_file(path, before);
    const std::vector<std::string> kept = foreign_frames(path);
    EXPECT_EQ(kept.size(), player.foreign);

    ASSERT_EQ(write_tags(path, sample_info()), 1);

    const std::string after = read_file(path);
    EXPECT_EQ(after.substr(id3v2_size(after), audio_size), before.substr(id3v2_size(before), audio_size));
    // What lies between the audio and the ID3v1 tag (the APE tag) stays as it was.
    const auto between = [](const std::string& bytes) { return audio_of(bytes).substr(audio_size); };
    EXPECT_EQ(between(after), between(before));
    EXPECT_EQ(foreign_frames(path), kept);
    TagLib::MPEG::File file(testing_support::fs_path(path).c_str(), false);
    ASSERT_TRUE(file.ID3v2Tag());
    EXPECT_EQ(file.ID3v2Tag()->header()->majorVersion(), 3u);
    EXPECT_EQ(frame_text(*file.ID3v2Tag(), "TIT2"), title_utf8);
    EXPECT_EQ(frame_text(*file.ID3v2Tag(), "TPE1"), artist_utf8);
    EXPECT_TRUE(has_id3v1(after));
  }
}

// An ID3v2.3 extended header's size leaves out its own four bytes; TagLib reads it as
// ID3v2.4's, which counts them, so it starts reading frames four bytes early and finds none: a
// write would drop the PRIV and TPUB frames of this file (mid3v2 -l shows them before and not
// after). Such a file is refused, with its reason, and left as it was.
TEST(PlayersFiles, AFileBehindAVersion23ExtendedHeaderIsRefusedNotStripped) {
  TempDir dir;
  const std::string path = dir / "extended_header.mp3";
  write_file(path, read_file(testing_support::test_data("players/extended_header.mp3")));
  const std::string before = read_file(path);
  const tags::TagInfo info = sample_info();
  EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::not_mpeg);
  EXPECT_TRUE(read_file(path) == before);
}

// A 2.3 tag's frames that are not ours are kept as their bytes stood, even where TagLib reads
// them as something else: this TENC's encoding byte names no encoding, and TagLib's text of it
// is empty.
TEST(PlayersFiles, FramesOfAVersion23TagAreKeptByteForByte) {
  TempDir dir;
  const std::string path = dir / "bad_encoding.mp3";
  write_file(path, read_file(testing_support::test_data("players/bad_encoding.mp3")));
  ASSERT_EQ(write_tags(path, sample_info()), 1);
  const std::string after = read_file(path);
  EXPECT_NE(after.find(std::string("TENC\0\0\0\x08\0\0\x05" "Encoder", 18)), std::string::npos);
  EXPECT_NE(after.find(std::string("TCOM\0\0\0\x09\0\0\0" "Composer", 19)), std::string::npos);
}

// Tags another tagger broke so that TagLib stops reading them at a frame and keeps only the
// frames before it: rewritten, the tag would lose that frame and every one after it. The file
// is refused with its reason and left as it was.
TEST(PlayersFiles, ATagTagLibCannotReadWholeIsRefusedAndLeftAsItWas) {
  for (const char* name : {"broken_frame_id.mp3", "frame_size_zero.mp3", "frame_past_tag.mp3"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir / name;
    const std::string before = read_file(testing_support::test_data(std::string("players/") + name));
    write_file(path, before);
    const tags::TagInfo info = sample_info();
    EXPECT_EQ(tags::write_tag(path.c_str(), &info, 1, 1), platform::FileFault::tag_unreadable);
    EXPECT_TRUE(read_file(path) == before);
    EXPECT_EQ(listing(dir.path()), std::string(name) + "\n");
  }
}

}  // namespace
