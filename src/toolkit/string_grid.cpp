#include "toolkit/string_grid.h"

#include <algorithm>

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

int StringGrid::last_row() const { return cells_.empty() ? 0 : std::max(0, cells_.rbegin()->first.first); }

}  // namespace toolkit
