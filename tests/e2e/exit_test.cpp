// Every way the program ends gives the terminal back in its ordinary modes, with the
// screen and the cursor as the console leaves them and the right exit status.
#include <csignal>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "demo_session.h"

namespace {

enum class Ending { Key, Signal };

struct ExitCase {
  const char* name;
  Ending how;
  const char* key;  ///< the key that ends the demo, for Ending::Key
  int signal;       ///< the signal sent to the demo, for Ending::Signal
  const char* shellReport;
  int reportRow;  ///< where the shell's report lands: where the demo left the cursor
};
void PrintTo(const ExitCase& ending, std::ostream* out) {
  *out << ending.name;
}

/// The row that starts with the text, or 0.
int RowStartingWith(const std::vector<std::string>& rows, const std::string& text) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].rfind(text, 0) == 0) return static_cast<int>(row) + 1;
  }
  return 0;
}

class ExitTest : public DemoTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, RestoresTheTerminal) {
  ExitCase ending = GetParam();
  // The shell reports a signal as 128 plus its number.
  const std::string signalReport = "exit " + std::to_string(128 + ending.signal);
  if (*ending.shellReport == '\0') ending.shellReport = signalReport.c_str();
  StartDemoInShell();
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  if (ending.how == Ending::Key) {
    tmux.SendKeys({ending.key});
  } else {
    const int demo = tmux.ProcessId("console_demo");
    ASSERT_GT(demo, 0);
    ASSERT_EQ(kill(demo, ending.signal), 0);
  }
  ASSERT_TRUE(tmux.WaitForText(ending.shellReport));
  // A shell may first write a line of its own about the signal.
  const int reportRow = RowStartingWith(tmux.Screen(), ending.shellReport);
  EXPECT_TRUE(reportRow == ending.reportRow ||
              (ending.how == Ending::Signal && reportRow == ending.reportRow + 1))
      << tmux.Dump();
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));
  EXPECT_EQ(tmux.Format("#{cursor_flag} #{keypad_cursor_flag} #{alternate_on}"), "1 0 0")
      << "cursor visible, keypad back to normal, normal screen";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ExitTest,
    ::testing::Values(ExitCase{"Quit", Ending::Key, "q", 0, "exit 0", 1},
                      ExitCase{"Break", Ending::Key, "C-c", 0, "exit 255", 10},
                      ExitCase{"Terminate", Ending::Signal, "", SIGTERM, "exit 143", 9},
                      ExitCase{"HangUp", Ending::Signal, "", SIGHUP, "exit 129", 9},
                      ExitCase{"Abort", Ending::Signal, "", SIGABRT, "exit 134", 9},
                      ExitCase{"IllegalInstruction", Ending::Signal, "", SIGILL, "exit 132", 9},
                      // Every other signal whose default action ends the process.
                      ExitCase{"BrokenPipe", Ending::Signal, "", SIGPIPE, "exit 141", 9},
                      ExitCase{"User1", Ending::Signal, "", SIGUSR1, "exit 138", 9},
                      ExitCase{"User2", Ending::Signal, "", SIGUSR2, "exit 140", 9},
                      ExitCase{"Alarm", Ending::Signal, "", SIGALRM, "exit 142", 9},
                      ExitCase{"VirtualAlarm", Ending::Signal, "", SIGVTALRM, "exit 154", 9},
                      ExitCase{"Profiling", Ending::Signal, "", SIGPROF, "exit 155", 9},
                      ExitCase{"CpuLimit", Ending::Signal, "", SIGXCPU, "exit 152", 9},
                      ExitCase{"FileSizeLimit", Ending::Signal, "", SIGXFSZ, "exit 153", 9},
                      ExitCase{"InputOutput", Ending::Signal, "", SIGIO, "exit 157", 9},
                      ExitCase{"BadSystemCall", Ending::Signal, "", SIGSYS, "exit 159", 9},
                      ExitCase{"Trap", Ending::Signal, "", SIGTRAP, "exit 133", 9},
                      ExitCase{"PowerFailure", Ending::Signal, "", SIGPWR, "exit 158", 9},
                      ExitCase{"StackFault", Ending::Signal, "", SIGSTKFLT, "exit 144", 9},
                      ExitCase{"RealTime", Ending::Signal, "", SIGRTMIN + 1, "", 9}),
    [](const auto& test) { return std::string(test.param.name); });

using EndingScreenTest = DemoTest;

TEST_F(EndingScreenTest, QuitLeavesABlankScreenWithTheCursorAtTheTopLeft) {
  StartDemoInShell();
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForRow(1, "exit 0"));
  const std::vector<std::string> rows = tmux.Screen();
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row + 1;
}

TEST_F(EndingScreenTest, BreakWritesCaretCAtTheCursorAndKeepsTheScreen) {
  StartDemoInShell();
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForRow(9, "Key: [97]"));
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForRow(11, "exit 255"));
  EXPECT_EQ(tmux.Row(10), "^C");
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  EXPECT_EQ(tmux.Row(25), kDemoChoices);
}

TEST_F(EndingScreenTest, TerminationKeepsTheLastScreen) {
  StartDemoInShell();
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  ASSERT_EQ(kill(tmux.ProcessId("console_demo"), SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitForText("exit 143"));
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  EXPECT_EQ(tmux.Row(8), "Ready.");
  EXPECT_EQ(tmux.Row(24), "W24 second hint line");
}

// Without an interactive terminal of a known type, the demo says why in one line on
// standard error and draws nothing.
struct UnusableCase {
  const char* name;
  const char* redirections;
  const char* term;
  const char* reason;
};
void PrintTo(const UnusableCase& unusable, std::ostream* out) {
  *out << unusable.name;
}

class UnusableTerminalTest : public DemoTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableTerminalTest, EndsWithOneLineOnStandardError) {
  const UnusableCase& unusable = GetParam();
  const bool hugeClaim = std::string_view(unusable.name) == "CursesCannotStart";
  StartDemoInShell(std::string(unusable.redirections) + " 2> stderr.txt", {{"TERM", unusable.term}},
                   hugeClaim ? "stty rows 0 cols 0; LINES=40000 COLUMNS=40000 " : "");
  ASSERT_TRUE(tmux.WaitForRow(1, "exit 1"));
  EXPECT_EQ(tmux.Row(2), "") << "nothing drawn";
  const std::string message = ReadFile(tmux.ScratchDir() / "stderr.txt");
  EXPECT_NE(message.find(unusable.reason), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
  EXPECT_EQ(message.find('\x1b'), std::string::npos) << "no control reaches the terminal";
  EXPECT_EQ(ReadFile(tmux.ScratchDir() / "stdout.txt"), "");
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableTerminalTest,
    ::testing::Values(UnusableCase{"InputNotATerminal", " < /dev/null", "xterm-256color",
                                   "needs an interactive terminal of at least 80 x 25"},
                      UnusableCase{"OutputNotATerminal", " > stdout.txt", "xterm-256color",
                                   "needs an interactive terminal of at least 80 x 25"},
                      UnusableCase{"TerminalCannotPositionTheCursor", "", "dumb",
                                   "cannot position the cursor on a terminal of type \"dumb\""},
                      UnusableCase{"UnknownTerminalType", "", "no-such-terminal",
                                   "does not know the terminal type \"no-such-terminal\""},
                      // Curses cannot make a screen of that size, which LINES and COLUMNS
                      // claim where the window does not say its own.
                      UnusableCase{"CursesCannotStart", "", "xterm-256color",
                                   "cannot start the terminal of type \"xterm-256color\""},
                      // Outside text is shown with its controls as visible escapes.
                      UnusableCase{"ControlsInTheTerminalType", "", "xterm\x1b[7mINJECTED",
                                   "terminal type \"xterm\\x1b[7mINJECTED\""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

using HugeWindowTest = DemoTest;

// A window too large for curses to keep a screen of: only 80 x 25 is given to curses,
// which draws in the top-left corner and leaves a blank screen after Q.
TEST_F(HugeWindowTest, DrawsTheScreenAndQuitsCleanly) {
  tmux.Start("ulimit -c 0; stty rows 40000 cols 40000; " + ShellQuote(CONSOLE_DEMO) +
             "; echo \"exit $?\"; stty -a > stty.txt; exec sleep 600");
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  EXPECT_EQ(tmux.Row(25), kDemoChoices);
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForRow(9, "Key: [97]"));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForRow(1, "exit 0"));
  const std::vector<std::string> rows = tmux.Screen();
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row + 1;
  EXPECT_TRUE(CookedModes(SttyAfterDemo()));
}

}  // namespace
