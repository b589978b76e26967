// Keys from a real terminal: characters arrive as themselves, keys without a character
// as a zero followed by their PC scan code, and a typed line can be corrected.
#include <string>
#include <vector>

#include "demo_session.h"

namespace {

struct KeyCase {
  const char* tmuxKey;
  const char* logged;
};

using KeysTest = DemoTest;

// The keys arrive whatever the terminal type says they send: tmux sends its own
// sequences, which terminfo entries such as vt100's do not list.
class KeysOnTerminalTypes : public DemoTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysOnTerminalTypes, KeysWithoutACharacterArriveAsZeroAndScanCode) {
  const std::vector<KeyCase> keys = {
      {"Up", "Key: [0 72]"},    {"Down", "Key: [0 80]"},  {"Left", "Key: [0 75]"},
      {"Right", "Key: [0 77]"}, {"Home", "Key: [0 71]"},  {"End", "Key: [0 79]"},
      {"PPage", "Key: [0 73]"}, {"NPage", "Key: [0 81]"}, {"IC", "Key: [0 82]"},
      {"DC", "Key: [0 83]"},    {"F1", "Key: [0 59]"},    {"F2", "Key: [0 60]"},
      {"F3", "Key: [0 61]"},    {"F4", "Key: [0 62]"},    {"F5", "Key: [0 63]"},
      {"F6", "Key: [0 64]"},    {"F7", "Key: [0 65]"},    {"F8", "Key: [0 66]"},
      {"F9", "Key: [0 67]"},    {"F10", "Key: [0 68]"},   {"F11", "Key: [0 133]"},
      {"F12", "Key: [0 134]"},
  };
  StartDemo({{"TERM", GetParam()}});
  for (const KeyCase& key : keys) {
    tmux.SendKeys({key.tmuxKey});
    EXPECT_TRUE(tmux.WaitForText(key.logged)) << key.tmuxKey;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnTerminalTypes,
                         ::testing::Values("xterm-256color", "xterm", "vt100", "screen", "linux"));

// A sequence that no table knows is one key that means nothing, not Escape followed by
// characters that the calculator would act on.
TEST_F(KeysTest, AnUnknownKeySequenceIsIgnoredWhole) {
  StartDemo();
  tmux.SendText("\x1b[99;5~");
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForText("Key: [97]"));
  EXPECT_EQ(tmux.Row(9), "Key: [97]");
}

TEST_F(KeysTest, KeysWithACharacterArriveAsIt) {
  const std::vector<KeyCase> keys = {
      {"a", "Key: [97]"},      {"Z", "Key: [90]"},     {"7", "Key: [55]"},
      {"]", "Key: [93]"},      {"Enter", "Key: [13]"}, {"BSpace", "Key: [8]"},
      {"Escape", "Key: [27]"}, {"Tab", "Key: [9]"},    {"Space", "Key: [32]"},
  };
  StartDemo();
  for (const KeyCase& key : keys) {
    tmux.SendKeys({key.tmuxKey});
    EXPECT_TRUE(tmux.WaitForText(key.logged)) << key.tmuxKey;
  }
  // Each key has a row of the log, starting below "Ready.", and the cursor waits below.
  EXPECT_EQ(tmux.Row(9), "Key: [97]");
  EXPECT_EQ(tmux.Cursor(), (PanePosition{1, 9 + static_cast<int>(keys.size())}));
}

TEST_F(KeysTest, ALineIsEchoedAndCorrectedWithBackspace) {
  StartDemo();
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendText("12x");
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 12x"));
  tmux.SendKeys({"BSpace"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 12"));
  EXPECT_EQ(tmux.Cursor(), (PanePosition{16, 25}));
  tmux.SendText("3");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(9, "Line: [123]"));
  EXPECT_EQ(tmux.Row(25), kDemoChoices);
}

}  // namespace
