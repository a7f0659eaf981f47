#include "toolkit/string_grid.h"

#include <gtest/gtest.h>

TEST(StringGrid, KeepsCellsPastTheShownRowsAndTellsTheView) {
  toolkit::StringGrid grid(2, 30);
  std::vector<std::pair<int, int>> heard;
  grid.set_observer([&](int col, int row) { heard.emplace_back(col, row); });

  EXPECT_EQ(grid.cell(1, 5), "");
  grid.set_cell(1, 5, "five");
  grid.set_cell(1, 99, "ninety-nine");
  grid.set_cell(0, 1000, "far");

  EXPECT_EQ(grid.cell(1, 5), "five");
  EXPECT_EQ(grid.cell(1, 99), "ninety-nine");
  EXPECT_EQ(grid.cell(0, 1000), "far");
  EXPECT_EQ(grid.cell(0, 5), "");
  EXPECT_EQ(grid.row_count(), 30);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 5}, {1, 99}, {0, 1000}}));
}

// The view shows as many rows as have been written; the headings and rows below them do not count.
TEST(StringGrid, LastRowIsTheHighestWrittenRow) {
  toolkit::StringGrid grid(2, 30);
  EXPECT_EQ(grid.last_row(), 0);
  grid.set_cell(1, 0, "heading");
  grid.set_cell(1, -3, "below the headings");
  EXPECT_EQ(grid.last_row(), 0);
  grid.set_cell(0, 40, "40");
  grid.set_cell(1, 7, "seven");
  EXPECT_EQ(grid.last_row(), 40);
  grid.set_cell(1, 40, "");
  EXPECT_EQ(grid.last_row(), 40);
}

// What a view shows: the grid's own rows, and more down to the highest written row that is not
// past the limit; a row written past it is kept but stretches nothing.
TEST(StringGrid, ShownRowsGrowToTheHighestWrittenRowUpToTheLimit) {
  toolkit::StringGrid grid(2, 30);
  grid.set_last_shown_row(99);
  EXPECT_EQ(grid.shown_rows(), 29);
  grid.set_cell(1, 30, "thirty");
  EXPECT_EQ(grid.shown_rows(), 30);
  grid.set_cell(0, 45, "45");
  EXPECT_EQ(grid.shown_rows(), 45);
  grid.set_cell(1, 100, "past the limit");
  grid.set_cell(0, 250, "far past it");
  EXPECT_EQ(grid.shown_rows(), 45);
  grid.set_cell(1, 99, "99");
  EXPECT_EQ(grid.shown_rows(), 99);

  toolkit::StringGrid plain(2, 30);  // without a limit, the grid's own rows only
  plain.set_cell(1, 40, "forty");
  EXPECT_EQ(plain.shown_rows(), 29);
}
