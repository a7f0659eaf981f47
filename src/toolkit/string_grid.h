#pragma once
// Text grid; row 0 and column 0 are the fixed headings. Cells hold Shift-JIS text.

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "toolkit/observable.h"

namespace toolkit {

class StringGrid : public Observable<int, int> {
 public:
  StringGrid(int col_count, int row_count) : col_count_(col_count), row_count_(row_count) {}

  int col_count() const { return col_count_; }
  int row_count() const { return row_count_; }

  // "" when never written.
  const std::string& cell(int col, int row) const;
  // Rows past row_count() are kept, though never shown; the observer hears of every write.
  void set_cell(int col, int row, std::string text);
  // The highest row that holds a written cell; 0 when none below the headings was written.
  int last_row() const;

  // Rows below the heading row that a view shows: the grid's own, and more down to the
  // highest written row up to last_shown_row; rows past it stay in the model only. As cells
  // are never removed, the count only grows.
  int shown_rows() const;
  int last_shown_row() const { return last_shown_row_; }
  void set_last_shown_row(int row) { last_shown_row_ = row; }

 private:
  int col_count_;
  int row_count_;
  int last_shown_row_ = row_count_ - 1;
  std::map<std::pair<int, int>, std::string> cells_;  // keyed by (row, col)
};

}  // namespace toolkit
