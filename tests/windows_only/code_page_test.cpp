#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// scripts/wine-test runs this binary under the Japanese and under a Western system
// code page to show that nothing depends on it; a run that silently got another code
// page than it was started for would show nothing.
TEST(SystemCodePage, IsTheOneTheRunWasStartedFor) {
  const char* wanted = std::getenv("TUNARO_EXPECT_ACP");
  if (wanted == nullptr) GTEST_SKIP() << "not started by scripts/wine-test";
  EXPECT_EQ(std::to_string(GetACP()), wanted);
}

}  // namespace
