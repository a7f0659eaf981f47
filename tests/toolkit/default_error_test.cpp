#include "toolkit/default_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_shell.h"

namespace {

struct Case {
  const char* message;
  const char* shown;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class DefaultError : public testing::TestWithParam<Case> {};

TEST_P(DefaultError, AddsAFullStopUnlessTheMessageEndsInOne) {
  testing_support::ScriptedShell shell;
  toolkit::show_default_error(shell, std::runtime_error(GetParam().message));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, GetParam().shown);
  EXPECT_EQ(shell.messages[0].caption, "Tunaro");
  EXPECT_EQ(shell.messages[0].icon, toolkit::Icon::error);
  EXPECT_EQ(shell.messages[0].buttons, toolkit::Buttons::ok);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultError,
                         testing::Values(Case{"", ""}, Case{"done.", "done."}, Case{"what?", "what?."},
                                         Case{"a-", "a-"}, Case{"(x)", "(x)"}, Case{"a ", "a "},
                                         Case{"'x' は整数ではありません", "'x' は整数ではありません."},
                                         Case{"。", "。."}));

}  // namespace
