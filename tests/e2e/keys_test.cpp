// Keys from a real terminal: characters arrive as themselves, keys without a character
// as a zero followed by their PC scan code, and a typed line can be corrected.
#include <chrono>
#include <string>
#include <thread>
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

// Where the terminal type has an application mode for the keypad, the keypad is in it
// while the program runs and sends ESC O p and the like, which some entries call function
// keys (vt100's kf0 ... kf10); elsewhere (linux) it sends the characters themselves.
TEST_P(KeysOnTerminalTypes, KeypadKeysGiveTheirCharacters) {
  const std::vector<KeyCase> keys = {
      {"KP0", "Key: [48]"}, {"KP1", "Key: [49]"}, {"KP2", "Key: [50]"}, {"KP3", "Key: [51]"},
      {"KP4", "Key: [52]"}, {"KP5", "Key: [53]"}, {"KP6", "Key: [54]"}, {"KP7", "Key: [55]"},
      {"KP8", "Key: [56]"}, {"KP9", "Key: [57]"}, {"KP.", "Key: [46]"}, {"KP+", "Key: [43]"},
      {"KP-", "Key: [45]"}, {"KP*", "Key: [42]"}, {"KP/", "Key: [47]"}, {"KPEnter", "Key: [13]"},
  };
  StartDemo({{"TERM", GetParam()}});
  for (const KeyCase& key : keys) {
    tmux.SendKeys({key.tmuxKey});
    EXPECT_TRUE(tmux.WaitForText(key.logged)) << key.tmuxKey;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnTerminalTypes,
                         ::testing::Values("xterm-256color", "xterm", "vt100", "screen", "tmux",
                                           "linux", "rxvt-unicode"));

TEST_F(KeysTest, KeypadKeysAreTypedIntoALine) {
  StartDemo();
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendKeys({"KP1", "KP2", "KP.", "KP5", "KP-"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 12.5-"));
  tmux.SendKeys({"KPEnter"});
  EXPECT_TRUE(tmux.WaitForRow(9, "Line: [12.5-]"));
}

// On a PC, Alt with a letter is a key without a character: here one that means nothing.
TEST_F(KeysTest, AltWithALetterIsAKeyOfItsOwn) {
  StartDemo();
  tmux.SendKeys({"M-q"});
  ASSERT_TRUE(tmux.WaitForText("Key: [0 0]"));
  EXPECT_EQ(tmux.Row(10), "") << "the letter does not follow it";
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendKeys({"1", "M-a", "2", "Enter"});
  EXPECT_TRUE(tmux.WaitForRow(10, "Line: [12]"));
}

// Alt with P, ] or X sends what opens a control string; it is still one key, and the keys
// typed after it arrive at once.
TEST_F(KeysTest, AltWithAStringIntroducerIsAKeyOfItsOwn) {
  StartDemo();
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendKeys({"1", "M-P", "2", "M-]", "3", "M-X", "4", "Enter"});
  EXPECT_TRUE(tmux.WaitForRow(9, "Line: [1234]"));
}

// Over a slow link the bytes of one key arrive apart; after ESC [ they still make that key.
TEST_F(KeysTest, AnArrowWhoseBytesArriveApartIsStillTheArrow) {
  StartDemo();
  tmux.SendText("\x1b[");
  // The pause is the test's input, standing for the link: no output is awaited here.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendText("B");
  ASSERT_TRUE(tmux.WaitForText("Key: [0 80]"));
  EXPECT_EQ(tmux.Row(10), "");
}

// A person's Escape and the next key are far apart: that key is itself, not Alt with it.
TEST_F(KeysTest, AKeyPressedAfterEscapeIsItself) {
  StartDemo();
  tmux.SendKeys({"Escape"});
  // The pause is the test's input, standing for the person: no output is awaited here.
  // Half a second is five times the key delay, and half the sequence delay.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  tmux.SendKeys({"z"});
  ASSERT_TRUE(tmux.WaitForText("Key: [122]"));
  EXPECT_EQ(tmux.Row(9), "Key: [27]");
  EXPECT_EQ(tmux.Row(10), "Key: [122]");
}

// Alt with [ and then digits: once no further byte comes, the digits are keys of their own.
TEST_F(KeysTest, DigitsAfterAltBracketAreTyped) {
  StartDemo();
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendKeys({"1", "M-[", "2", "2", "2"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 1222"));
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForRow(9, "Line: [1222]"));
}

// rxvt's Shift, Ctrl and Ctrl+Shift with Home and F12 end in $, ^ and @: each is one key,
// and the key after it arrives at once.
TEST_F(KeysTest, RxvtModifiedKeysAreKeysOfTheirOwn) {
  StartDemo({{"TERM", "rxvt-unicode"}});
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line:"));
  tmux.SendText("1");
  tmux.SendText("\x1b[7$");
  tmux.SendText("2");
  tmux.SendText("\x1b[24^");
  tmux.SendText("3");
  tmux.SendText("\x1b[7@");
  tmux.SendText("4");
  ASSERT_TRUE(tmux.WaitForRow(25, "Type a line: 1234"));
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForRow(9, "Line: [1234]"));
}

// Reports the terminal sends without being asked (mouse, OSC, 8-bit CSI) are swallowed
// whole: their digits do not act as keys.
TEST_F(KeysTest, ReportsSentUnaskedAreIgnoredWhole) {
  StartDemo();
  tmux.SendText("\x1b[M !!");
  tmux.SendText("\x1b[<0;17;5M");
  tmux.SendText("\x1b]0;1234\x07");
  tmux.SendText(
      "\xc2\x9b"
      "12;5R");
  tmux.SendKeys({"z"});
  ASSERT_TRUE(tmux.WaitForText("Key: [122]"));
  EXPECT_EQ(tmux.Row(9), "Key: [122]");
}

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
