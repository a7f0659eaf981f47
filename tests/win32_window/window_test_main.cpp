// The main of the window tests and of the screenshot program: a watchdog that ends a test that
// hangs, and --screenshots=DIR, where the screenshot program keeps its pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/win32/main_window.h"

std::string screenshot_dir;  // read by the screenshot test

namespace {

std::atomic<long long> deadline{0};

class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { deadline = now() + 60; }
  void OnTestEnd(const testing::TestInfo&) override { deadline = 0; }

 public:
  static long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screenshots=", 14) == 0) screenshot_dir = argv[i] + 14;
  tunaro_win32::initialise_controls();
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const long long until = deadline;
      if (until != 0 && Watchdog::now() > until) {
        std::fprintf(stderr, "window test: a test ran past 60 s and was stopped\n");
        std::fflush(stderr);
        ExitProcess(3);
      }
    }
  }).detach();
  return RUN_ALL_TESTS();
}
