#pragma once
// Drop-down list for choice only. Items are Shift-JIS text.

#include <string>
#include <vector>

#include "toolkit/observable.h"

namespace toolkit {

class ComboBox : public Observable<> {
 public:
  const std::vector<std::string>& items() const { return items_; }
  void add_item(std::string item) {
    items_.push_back(std::move(item));
    notify();
  }
  int item_index() const { return index_; }
  // An index outside the list selects nothing (-1).
  void set_item_index(int index) {
    index_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    notify();
  }

 private:
  std::vector<std::string> items_;
  int index_ = -1;
};

}  // namespace toolkit
