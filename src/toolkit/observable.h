#pragma once
// Lets a view learn that a control's content changed, whoever changed it.

#include <functional>
#include <utility>

namespace toolkit {

template <typename... Args>
class Observable {
 public:
  // One observer per control: the view that draws it. Replaces any earlier one.
  void set_observer(std::function<void(Args...)> observer) { observer_ = std::move(observer); }

 protected:
  void notify(Args... args) const {
    if (observer_) observer_(args...);
  }

 private:
  std::function<void(Args...)> observer_;
};

}  // namespace toolkit
