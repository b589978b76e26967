// Ctrl-Z suspends the program as any shell program: the shell gets an ordinary terminal,
// and fg brings the whole screen back.
#include <unistd.h>

#include <csignal>

#include "demo_session.h"

namespace {

class SuspendTest : public DemoTest {
 protected:
  /// The demo started from an interactive bash, which has job control.
  void StartDemoUnderBash() {
    tmux.Start("exec /bin/bash --norc --noprofile -i", 80, 25, {{"PS1", "$ "}});
    ASSERT_TRUE(tmux.WaitForText("$"));
    tmux.SendText(ShellQuote(CONSOLE_DEMO));
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("Ready."));
  }
};

TEST_F(SuspendTest, CtrlZStopsAndFgRedrawsTheScreen) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "needs bash for job control";
  ASSERT_NO_FATAL_FAILURE(StartDemoUnderBash());
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForRow(9, "Key: [97]"));

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped"));
  tmux.SendText("stty -a > stty.txt; clear; fg");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));

  ASSERT_TRUE(tmux.WaitForRow(1, "W3 parameter panel"));
  EXPECT_TRUE(tmux.WaitForRow(9, "Key: [97]"));
  EXPECT_TRUE(tmux.WaitForRow(25, kDemoChoices));
  EXPECT_TRUE(tmux.WaitForCursor({1, 10}));
  tmux.SendKeys({"b"});
  EXPECT_TRUE(tmux.WaitForRow(10, "Key: [98]"));
}

// Ended while suspended, the program ends at once and leaves the terminal to the shell.
TEST_F(SuspendTest, KillingTheSuspendedProgramEndsIt) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "needs bash for job control";
  ASSERT_NO_FATAL_FAILURE(StartDemoUnderBash());
  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped"));
  // bash's kill sends a stopped job SIGTERM and SIGCONT; the shell then polls until the
  // process is gone (it would stay, stopped again, if it touched the terminal).
  tmux.SendText(
      "clear; pid=$(jobs -p %1); kill %1; while kill -0 $pid 2>/dev/null; do sleep 0.05; done;"
      " stty -a > stty.txt; echo gone\"\" away");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("gone away"));  // not the command line, which has quotes
  EXPECT_TRUE(tmux.WaitForText("Terminated"));
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));
}

// A stop from outside (SIGSTOP) lets the shell change the terminal's modes; continued,
// the program takes the terminal back in its own modes and draws the screen again.
TEST_F(SuspendTest, FgAfterAStopFromOutsideRedrawsAndReadsKeysAtOnce) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "needs bash for job control";
  ASSERT_NO_FATAL_FAILURE(StartDemoUnderBash());
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForRow(9, "Key: [97]"));
  ASSERT_EQ(kill(tmux.ProcessId("console_demo"), SIGSTOP), 0);
  ASSERT_TRUE(tmux.WaitForText("Stopped"));
  tmux.SendText("clear; fg");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(1, "W3 parameter panel"));
  EXPECT_TRUE(tmux.WaitForRow(9, "Key: [97]"));
  tmux.SendKeys({"b"});  // no Enter: the terminal is raw again
  EXPECT_TRUE(tmux.WaitForRow(10, "Key: [98]"));
}

// SIGTSTP from outside suspends as Ctrl-Z does, so that killing it then ends it at once.
TEST_F(SuspendTest, KillingAfterAnOutsideSuspendEndsIt) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "needs bash for job control";
  ASSERT_NO_FATAL_FAILURE(StartDemoUnderBash());
  ASSERT_EQ(kill(tmux.ProcessId("console_demo"), SIGTSTP), 0);
  ASSERT_TRUE(tmux.WaitForText("Stopped"));
  tmux.SendText(
      "clear; pid=$(jobs -p %1); kill %1; while kill -0 $pid 2>/dev/null; do sleep 0.05; done;"
      " stty -a > stty.txt; echo gone\"\" away");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("gone away"));
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));
}

}  // namespace
