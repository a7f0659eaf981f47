#include "toolkit/string_grid.h"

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

}  // namespace toolkit
