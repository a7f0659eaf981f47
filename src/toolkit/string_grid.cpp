#include "toolkit/string_grid.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace toolkit {

const std::string& StringGrid::cell(int col, int row) const {
  static const std::string empty;
  const auto it = cells_.find({row, col});
  return it == cells_.end() ? empty : it->second;
}

void StringGrid::set_cell(int col, int row, std::string text) {
  cells_[{row, col}] = std::move(text);
  notify(col, row);
}

int StringGrid::shown_rows() const {
  // The highest written row that may be shown; one past the limit does not stretch the grid.
  const auto after = cells_.upper_bound({last_shown_row_, std::numeric_limits<int>::max()});
  const int written = after == cells_.begin() ? 0 : std::prev(after)->first.first;
  return std::max(row_count_ - 1, written);
}

int StringGrid::last_row() const { return cells_.empty() ? 0 : std::max(0, cells_.rbegin()->first.first); }

}  // namespace toolkit
