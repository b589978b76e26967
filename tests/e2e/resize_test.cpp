// The terminal's size: the screen sits at the top-left of a larger terminal; a smaller
// one shows what size is needed, and the whole screen comes back, with nothing lost, as
// soon as the terminal is large enough again.
#include <ostream>
#include <string>
#include <vector>

#include "demo_session.h"

namespace {

/// The screen's non-empty rows joined by blanks: a message broken at blanks on a narrow
/// terminal reads as one line, and one with a word cut between rows does not.
std::string JoinedText(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    if (row.empty()) continue;
    text += (text.empty() ? "" : " ") + row;
  }
  return text;
}

struct Size {
  int width, height;
};
void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

class SmallTerminalTest : public DemoTest, public ::testing::WithParamInterface<Size> {};

TEST_P(SmallTerminalTest, SaysWhatIsNeededAndKeepsAHalfTypedLine) {
  const Size size = GetParam();
  StartDemo();
  tmux.SendKeys({"l"});
  tmux.SendText("12 3");
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 12 3"));

  tmux.Resize(size.width, size.height);
  const std::string message = "KALPORE2 needs a terminal of at least 80 x 25; this one is " +
                              std::to_string(size.width) + " x " + std::to_string(size.height) +
                              ".";
  ASSERT_TRUE(tmux.WaitUntil([&] { return JoinedText(tmux.Screen()) == message; }, message));
  tmux.SendText("4");  // typed while the screen cannot be shown

  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 12 34"));
  EXPECT_TRUE(tmux.WaitForCursor({19, 25}));
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  EXPECT_EQ(tmux.Row(7), "W4 results panel");
  EXPECT_EQ(tmux.Row(8), "Ready.");
  EXPECT_EQ(tmux.Row(24), "W24 second hint line");
  EXPECT_EQ(tmux.CellAt(1, 1).background, 1) << "colours drawn again";

  tmux.SendKeys({"BSpace", "Enter"});
  EXPECT_TRUE(tmux.WaitForRow(9, "Line: [12 3]"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalTest,
                         ::testing::Values(Size{79, 25}, Size{80, 24}, Size{60, 20}, Size{40, 10},
                                           Size{20, 10}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
                         });

using SmallTerminalQuitTest = DemoTest;

// Q from the message leaves the blank screen there, as everywhere.
TEST_F(SmallTerminalQuitTest, QuitLeavesABlankScreen) {
  StartDemoInShell();
  ASSERT_TRUE(tmux.WaitForText("Ready."));
  tmux.Resize(40, 10);
  ASSERT_TRUE(tmux.WaitForText("needs a terminal of at least"));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForRow(1, "exit 0"));
  const std::vector<std::string> rows = tmux.Screen();
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row + 1;
}

using LargeTerminalTest = DemoTest;

TEST_F(LargeTerminalTest, ScreenSitsAtTheTopLeft) {
  StartDemo({}, 100, 30);
  EXPECT_TRUE(tmux.WaitForRow(25, kDemoChoices));
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  const std::vector<std::string> rows = tmux.Screen();
  ASSERT_EQ(rows.size(), 30u);
  for (std::size_t row = 25; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row + 1;
  // Growing further changes nothing of the screen.
  tmux.Resize(120, 40);
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Screen().size() == 40; }, "40 rows"));
  // The resize redraws the whole screen; wait for its last row and the cursor.
  EXPECT_TRUE(tmux.WaitForRow(25, kDemoChoices));
  EXPECT_TRUE(tmux.WaitForCursor({1, 9}));
  EXPECT_EQ(tmux.Row(1), "W3 parameter panel");
  EXPECT_EQ(tmux.Row(8), "Ready.");
}

}  // namespace
