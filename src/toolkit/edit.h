#pragma once
// One-line edit field. Its text is Shift-JIS bytes (the path fields: the file system's encoding).

#include <string>

#include "toolkit/observable.h"

namespace toolkit {

class Edit : public Observable<> {
 public:
  explicit Edit(bool read_only = false) : read_only_(read_only) {}

  const std::string& text() const { return text_; }
  void set_text(std::string text) {
    text_ = std::move(text);
    notify();
  }
  bool read_only() const { return read_only_; }

 private:
  std::string text_;
  bool read_only_;
};

}  // namespace toolkit
