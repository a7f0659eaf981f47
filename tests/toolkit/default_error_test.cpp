/*
 * Feeds errors through show_default_error and run_handler and reads back what a ScriptedShell
 * recorded: the message boxes in order and the changes of the busy state. Text, caption, icon and
 * buttons can so be compared without a real window.
 */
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

// "a-", "(x)" and "a " come back unchanged too, while "what?" and the Japanese full stop gain an
// ASCII one.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultError,
                         testing::Values(Case{"", ""}, Case{"done.", "done."}, Case{"what?", "what?."},
                                         Case{"a-", "a-"}, Case{"(x)", "(x)"}, Case{"a ", "a "},
                                         Case{"'x' は整数ではありません", "'x' は整数ではありません."},
                                         Case{"。", "。."}));

// A handler's escaped error, of any kind, is shown; the pointer is never left busy.
TEST(RunHandler, ShowsWhatEscapesAndLeavesThePointerIdle) {
  testing_support::ScriptedShell shell;
  EXPECT_TRUE(toolkit::run_handler(shell, [&] { shell.set_busy(true); }));
  EXPECT_FALSE(toolkit::run_handler(shell, [&] {
    shell.set_busy(true);
    throw std::runtime_error("broken");
  }));
  // An int carries no message, so a fixed text is expected for it.
  EXPECT_FALSE(toolkit::run_handler(shell, [] { throw 42; }));
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text, "broken.");
  EXPECT_EQ(shell.messages[1].text, "Unknown error.");
  // The first two handlers give true, then false; the third never sets busy, yet a false is still
  // recorded for it.
  EXPECT_EQ(shell.busy_changes, (std::vector<bool>{true, false, true, false, false}));
}

}  // namespace
