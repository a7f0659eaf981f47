#pragma once
// The real tag library, each file's write taking as long as on a slow memory stick: for the
// windows' long-write tests.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tags/tag_lib.h"

namespace testing_support {

class SlowTags : public tags::TagLibrary {
 public:
  static constexpr std::chrono::milliseconds per_file{120};

  std::unique_ptr<tags::WriteGroup> begin_group() override {
    return std::make_unique<SlowGroup>(tags::TagLibrary::begin_group());
  }

 private:
  class SlowGroup : public tags::WriteGroup {
   public:
    explicit SlowGroup(std::unique_ptr<tags::WriteGroup> real) : real_(std::move(real)) {}
    platform::FileFault add(const char* path, const tags::TagInfo* info, int write_v1, int write_v2,
                            const tags::FullTexts& texts = {}) override {
      std::this_thread::sleep_for(per_file);
      return real_->add(path, info, write_v1, write_v2, texts);
    }
    bool full() const override { return real_->full(); }
    std::vector<platform::FileFault> finish() override { return real_->finish(); }

   private:
    std::unique_ptr<tags::WriteGroup> real_;
  };
};

}  // namespace testing_support
