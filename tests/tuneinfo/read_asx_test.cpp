/*
 * Calls read_asx without a file: read_lines hands it prepared lines one at a time, and entry()
 * builds the four lines of a complete entry around a given index. The tests then look at the
 * returned rows, tune count and header fields.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tuneinfo/read_asx.h"

namespace {

// The lambda stands for the line source: it fills the line and returns true, or returns false once
// the lines run out.
tuneinfo::AsxContent read_lines(std::vector<std::string> lines) {
  std::size_t next = 0;
  return tuneinfo::read_asx([&](std::string& line) {
    if (next == lines.size()) return false;
    line = lines[next++];
    return true;
  });
}

std::vector<std::string> entry(const std::string& index) {
  return {"<Entry>\n", "<Param Name=\"Name\" Value=\"t\"/>\n", "<Param Name=\"OriginalIndex\" Value=\"" + index + "\"/>\n",
          "</Entry>\n"};
}

// Indexes at the ends of the int range do no harm: a row number must fit an int, and the
// tune count is taken in 64 bits.
TEST(ReadAsx, IndexesAtTheEndsOfTheRange) {
  struct Case {
    const char* index;
    int row;  // 0: no row
    // Index 2147483647 plus 1 is 2147483648, which no longer fits an int; negative indexes give 0.
    std::int64_t tune_count;
  };
  const Case cases[] = {
      {"2147483646", INT_MAX, 2147483647},
      {"2147483647", 0, 2147483648},
      {"99999999999", 0, 2147483648},
      {"-1", 0, 0},
      {"-2", 0, 0},
      {"-99999999999", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto content = read_lines(entry(c.index));
    // Holds for an entry that yields no row as well.
    ASSERT_TRUE(content.has_entries);
    if (c.row == 0) {
      EXPECT_TRUE(content.rows.empty());
    } else {
      ASSERT_EQ(content.rows.size(), 1u);
      EXPECT_EQ(content.rows[0].row, c.row);
    }
    EXPECT_EQ(content.tune_count, c.tune_count);
  }
}

TEST(ReadAsx, EmptyInputHasNothing) {
  const auto content = read_lines({});
  EXPECT_FALSE(content.has_entries);
  EXPECT_FALSE(content.artist || content.album || content.genre);
  EXPECT_TRUE(content.rows.empty());
}

}  // namespace
