/*
 * Reads small files through platform::TextFile and compares the pieces it hands back, then checks
 * which paths it refuses to open. The helper writes the bytes to a temporary file and collects
 * pieces until read_line() returns false. A piece keeps its line feed, so one without it was
 * either cut at the length limit or ended the file.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_ops.h"
#include "support/files.h"

namespace {

std::vector<std::string> pieces(const std::string& bytes) {
  testing_support::TempDir dir;
  testing_support::write_file(dir / "f.asx", bytes);
  auto file = platform::TextFile::open(dir / "f.asx");
  EXPECT_TRUE(file);
  std::vector<std::string> out;
  std::string line;
  while (file && file->read_line(line)) out.push_back(line);
  return out;
}

TEST(TextFile, ReadsCrLfAsLfAndKeepsLoneCarriageReturns) {
  EXPECT_EQ(pieces("a\r\nb\nc\rd\r\n\r\ne"), (std::vector<std::string>{"a\n", "b\n", "c\rd\n", "\n", "e"}));
  EXPECT_EQ(pieces("end\r"), (std::vector<std::string>{"end\r"}));
  EXPECT_TRUE(pieces("").empty());
}

TEST(TextFile, SplitsLongLinesInto255BytePiecesCountingCrLfAsOneByte) {
  const std::string long_line(300, 'x');
  // The first piece has no LF, which shows that the line goes on: 255 + 45 = 300.
  EXPECT_EQ(pieces(long_line + "\r\n"),
            (std::vector<std::string>{std::string(255, 'x'), std::string(45, 'x') + "\n"}));
  // 254 bytes and CR LF fit one piece exactly, as the LF they stand for.
  EXPECT_EQ(pieces(std::string(254, 'y') + "\r\nz"), (std::vector<std::string>{std::string(254, 'y') + "\n", "z"}));
}

// Refused with why, for the user's message.
TEST(TextFile, RefusesWhatIsNotARegularFileAndSaysWhy) {
  testing_support::TempDir dir;
  // Starting from none means that a refusal without a reason fails the comparisons below.
  const auto refused = [](const std::string& path) {
    platform::FileFault why = platform::FileFault::none;
    EXPECT_FALSE(platform::TextFile::open(path, &why)) << path;
    return why;
  };
  EXPECT_EQ(refused(dir / "missing.asx"), platform::FileFault::missing);
  EXPECT_EQ(refused(dir / "missing/a.asx"), platform::FileFault::missing);
  EXPECT_EQ(refused(dir.path()), platform::FileFault::not_regular);
  if (!testing_support::has_fifos) GTEST_SKIP() << "Windows has no FIFOs in its folders";
  ASSERT_TRUE(testing_support::make_fifo(dir / "fifo.asx"));
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // here does.
  EXPECT_EQ(refused(dir / "fifo.asx"), platform::FileFault::not_regular);  // must not hang either
}

}  // namespace
