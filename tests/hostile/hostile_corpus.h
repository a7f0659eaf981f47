#pragma once
// The hostile and odd MP3 files of tests/data/hostile, what a user expects of a tag written into
// each, and how to check a file after it was written.

#include <gtest/gtest.h>
#include <taglib/apetag.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/tag_bytes.h"
#include "support/test_data.h"

namespace hostile_test {

enum class Outcome {
  refused,  // result 0, the file byte for byte as it was
  written,  // the new tags around the same audio
};

struct CorpusFile {
  const char* name;
  Outcome outcome;
  // What else must hold of a written file beyond the tags and the audio (may be empty).
  std::function<void(const std::string& path, const std::string& bytes)> check_more;
};

inline std::string corpus_path(const std::string& name) { return testing_support::test_data("hostile/" + name); }

using testing_support::id3v2_tag_size;

// What lies after every ID3v2 tag at the start (footers included) and before the ID3v1 tag:
// the audio, with whatever else is not ours (an APE tag), that no write may change.
inline std::string kept_bytes(std::string_view bytes) {
  std::size_t begin = 0;
  while (const std::size_t size = id3v2_tag_size(bytes, begin)) begin += size;
  std::size_t end = bytes.size();
  if (end >= begin + 128 && bytes.substr(end - 128, 3) == "TAG") end -= 128;
  return begin <= end ? std::string(bytes.substr(begin, end - begin)) : std::string();
}

// A written file has one ID3v2.3 tag at its start, nothing of an old tag after it, and an ID3v1
// tag at its end.
inline void expect_one_tag_of_each(std::string_view bytes) {
  const std::size_t tag = id3v2_tag_size(bytes, 0);
  ASSERT_GT(tag, 0u) << "no ID3v2 tag at the start";
  EXPECT_EQ(bytes[3], '\x03') << "not ID3v2.3";
  EXPECT_EQ(bytes[5] & 0x10, 0) << "a footer";
  EXPECT_EQ(id3v2_tag_size(bytes, tag), 0u) << "a second ID3v2 tag after ours";
  ASSERT_GE(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(bytes.size() - 128, 3), "TAG");
}

inline bool contains(std::string_view bytes, std::string_view text) { return bytes.find(text) != bytes.npos; }

// The files in the folder, each with what a user expects. A corpus file without a row fails
// HostileCorpus.EveryFileHasARow.
inline const std::vector<CorpusFile>& corpus() {
  static const std::vector<CorpusFile> files = {
      {"empty.mp3", Outcome::refused, {}},
      {"text.mp3", Outcome::refused, {}},
      {"only_id3v2.mp3", Outcome::refused, {}},
      {"only_id3v1.mp3", Outcome::refused, {}},
      {"size_past_end.mp3", Outcome::refused, {}},
      // A player plays what is there; the cut frame stays as the last bytes of the audio.
      {"truncated.mp3", Outcome::written, {}},
      // Both old tags give way to the new one: a stale second tag would still show old texts.
      {"two_id3v2.mp3", Outcome::written,
       [](const std::string&, const std::string& bytes) {
         EXPECT_FALSE(contains(bytes, "First tag"));
         EXPECT_FALSE(contains(bytes, "Second tag"));
         EXPECT_FALSE(contains(bytes, "Old v1 title"));
       }},
      // Rewritten as 2.3 without the footer; a frame that is not ours is kept.
      {"id3v24_footer.mp3", Outcome::written,
       [](const std::string& path, const std::string& bytes) {
         EXPECT_FALSE(contains(bytes, "3DI"));
         EXPECT_FALSE(contains(bytes, "Old 2.4 title"));
         TagLib::MPEG::File file(path.c_str(), false);
         ASSERT_TRUE(file.hasID3v2Tag());
         const auto* kept = TagLib::ID3v2::UserTextIdentificationFrame::find(file.ID3v2Tag(), "Keep me");
         ASSERT_NE(kept, nullptr);
         EXPECT_EQ(kept->fieldList().back().to8Bit(true), "Kept value");
       }},
      // Not ours: it stays between the audio and the ID3v1 tag, where other players find it.
      {"ape_id3v1.mp3", Outcome::written,
       [](const std::string& path, const std::string&) {
         TagLib::MPEG::File file(path.c_str(), false);
         ASSERT_TRUE(file.hasAPETag());
         EXPECT_EQ(file.APETag()->title().to8Bit(true), "Ape title");
         EXPECT_EQ(file.APETag()->artist().to8Bit(true), "Ape artist");
       }},
  };
  return files;
}

inline void PrintTo(const CorpusFile& file, std::ostream* os) { *os << file.name; }

// A test name from a file name: letters and digits only.
inline std::string test_name(std::string_view name) {
  std::string out;
  bool upper = true;
  for (const char c : name.substr(0, name.rfind('.'))) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return out;
}

}  // namespace hostile_test
