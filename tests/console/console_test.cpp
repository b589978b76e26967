#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/program_end.h"
#include "console/regions.h"
#include "support/scripted_keyboard.h"

namespace {

TEST(UpperCaseTest, ChangesOnlyLowerCaseLetters) {
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t i = 0; i < lower.size(); ++i) EXPECT_EQ(UpperCase(lower[i]), upper[i]);
  for (char c : std::string("AZ09[]{}@`~ \r")) EXPECT_EQ(UpperCase(c), c) << int{c};
  for (int code = 128; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    EXPECT_EQ(UpperCase(c), c) << code;
  }
}

class ConsoleTest : public testing::Test {
 protected:
  // The status the program ends with, or -1 when the call returns.
  template <typename Call>
  int StatusOf(Call call) {
    try {
      call();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }

  ScriptedKeyboard keyboard_;
  Console console_{keyboard_};
  const ScreenModel& screen_ = console_.Screen();
};

TEST_F(ConsoleTest, ReadKeyReturnsTheCharacterWithoutEcho) {
  keyboard_.Type("a\r");
  const ScreenModel before = screen_;
  EXPECT_EQ(console_.ReadKey(), 'a');
  EXPECT_EQ(console_.ReadKey(), '\r');
  EXPECT_EQ(screen_, before);
}

// A key without a character: zero, then its scan code from the same key press. Every
// key's scan code is checked on a real terminal (tests/e2e/keys_test.cpp); here, keys
// whose codes the screens read as letters (Up is 72, 'H') and the two that do not fit a
// signed char (F11 133, F12 134).
TEST_F(ConsoleTest, ReadKeyGivesZeroThenTheScanCodeWithoutWaiting) {
  keyboard_.Press(SpecialKey::Up).Press(SpecialKey::PageDown).Press(SpecialKey::F11);
  keyboard_.Press(SpecialKey::F12).Type("x");
  int waits = 0;
  for (const int code : {72, 81, 133, 134}) {
    EXPECT_EQ(console_.ReadKey(), 0) << code;
    EXPECT_EQ(keyboard_.Waits(), ++waits);
    EXPECT_EQ(static_cast<unsigned char>(console_.ReadKey()), code);
    EXPECT_EQ(keyboard_.Waits(), waits) << "waited for the scan code of " << code;
  }
  EXPECT_EQ(console_.ReadKey(), 'x');
}

// The prompt row of the tests below: light green on red, as the prompts draw it.
class ReadLineTest : public ConsoleTest {
 protected:
  void SetUp() override {
    console_.SelectRegion(1, 25, 80, 25);
    console_.SetTextColour(colour::kLightGreen);
    console_.SetBackground(colour::kRed);
    console_.ClearRegion();
  }
};

TEST_F(ReadLineTest, EchoesAtTheCursorInTheCurrentColoursAndEndsWithALineEnd) {
  console_.WriteText("Value ... ");
  keyboard_.Line("12.5");
  console_.SetTextColour(colour::kYellow);
  EXPECT_EQ(console_.ReadLine(), "12.5");

  const ScreenModel& shown = keyboard_.LastShown();  // as the Enter key was awaited
  EXPECT_EQ(shown.RowTextTrimmed(25), "Value ... 12.5");
  EXPECT_EQ(shown.CellAt(11, 25), (Cell{'1', colour::kYellow, colour::kRed}));
  EXPECT_EQ(shown.CellAt(14, 25), (Cell{'5', colour::kYellow, colour::kRed}));
  EXPECT_EQ(shown.Cursor(), (Position{15, 1}));
  // The line end scrolls the one-row region blank, in red.
  EXPECT_EQ(screen_.RowTextTrimmed(25), "");
  EXPECT_EQ(screen_.CellAt(1, 25), (Cell{' ', colour::kYellow, colour::kRed}));
  EXPECT_EQ(screen_.Cursor(), (Position{1, 1}));
}

TEST_F(ReadLineTest, LineFeedEndsTheLineLikeEnter) {
  keyboard_.Type("7\n");
  EXPECT_EQ(console_.ReadLine(), "7");
  EXPECT_TRUE(keyboard_.Finished());
}

TEST_F(ReadLineTest, BackspaceTakesBackTheLastCharacterOnScreenToo) {
  console_.WriteText("P: ");
  keyboard_.Type("\b\x7f").Type("12\b3").Type("4\x7f").Type("5");
  keyboard_.Line("");
  EXPECT_EQ(console_.ReadLine(), "135");
  EXPECT_EQ(keyboard_.LastShown().RowTextTrimmed(25), "P: 135");
  EXPECT_EQ(keyboard_.LastShown().Cursor(), (Position{7, 1}));
}

TEST_F(ReadLineTest, ControlCharactersAndKeysWithoutACharacterAreNotTaken) {
  keyboard_.Type("1\t2\x1b");
  keyboard_.Press(SpecialKey::Left).Press(SpecialKey::F1);
  keyboard_.Type(
      "\x01\x1f"
      "3");
  keyboard_.Line("");
  EXPECT_EQ(console_.ReadLine(), "123");
  EXPECT_EQ(keyboard_.LastShown().RowTextTrimmed(25), "123");
  EXPECT_EQ(keyboard_.LastShown().Cursor(), (Position{4, 1}));
}

// The code page's characters beyond ASCII (é is 130) are typed like any other: each one
// echoed in one cell, and Backspace takes it back whole.
TEST_F(ReadLineTest, CharactersBeyondAsciiAreTakenAndEchoed) {
  keyboard_.Type(
      "1\x82"
      "0\x9c\xfe\b");
  keyboard_.Line("");
  EXPECT_EQ(console_.ReadLine(),
            "1\x82"
            "0\x9c");
  EXPECT_EQ(keyboard_.LastShown().RowTextTrimmed(25),
            "1\x82"
            "0\x9c");
  EXPECT_EQ(keyboard_.LastShown().Cursor(), (Position{5, 1}));
}

// Typed past the end of the prompt row, the row scrolls blank and the echo goes on
// from column 1.
TEST_F(ReadLineTest, LongLineWrapsInTheOneRowRegion) {
  console_.WriteText(std::string(70, '.'));
  keyboard_.Line("0123456789abcde");
  EXPECT_EQ(console_.ReadLine(), "0123456789abcde");
  EXPECT_EQ(keyboard_.LastShown().RowTextTrimmed(25), "abcde");
  EXPECT_EQ(keyboard_.LastShown().CellAt(80, 25), (Cell{' ', colour::kLightGreen, colour::kRed}));
}

TEST_F(ConsoleTest, ReadLineTakesAtMost127Characters) {
  console_.SelectRegion(1, 1, 80, 24);
  std::string typed;
  for (int i = 0; i < 130; ++i) typed += static_cast<char>('A' + i % 26);
  keyboard_.Line(typed);
  EXPECT_EQ(console_.ReadLine(), typed.substr(0, 127));
  // Nothing past the limit was echoed.
  const ScreenModel& shown = keyboard_.LastShown();
  EXPECT_EQ(shown.RowText(1), typed.substr(0, 80));
  EXPECT_EQ(shown.RowTextTrimmed(2), typed.substr(80, 47));
  // Backspace still works at the limit and makes room again.
  keyboard_.Type(typed.substr(0, 127)).Type("\bZY");
  keyboard_.Line("");
  EXPECT_EQ(console_.ReadLine(), typed.substr(0, 126) + "Z");
}

// The break key ends the program at a key read or a line read: "^C" and a line end at
// the cursor, nothing else on the screen changed.
class BreakTest : public ConsoleTest {
 protected:
  void SetUp() override {
    console_.SelectRegion(1, 10, 80, 12);
    console_.SetTextColour(colour::kLightCyan);
    console_.SetBackground(colour::kBlue);
    console_.ClearRegion();
    console_.WriteText("first row");
    console_.PositionCursor(5, 2);
  }

  void ExpectOnlyChanged(const ScreenModel& before, int fromColumn, int toColumn, int row) {
    for (int r = 1; r <= ScreenModel::kRows; ++r) {
      for (int column = 1; column <= ScreenModel::kColumns; ++column) {
        if (r == row && column >= fromColumn && column <= toColumn) continue;
        ASSERT_EQ(screen_.CellAt(column, r), before.CellAt(column, r)) << column << "," << r;
      }
    }
  }
};

TEST_F(BreakTest, DuringReadKey) {
  const ScreenModel before = screen_;
  keyboard_.Break();
  EXPECT_EQ(StatusOf([&] { console_.ReadKey(); }), 255);
  EXPECT_EQ(screen_.RowText(11).substr(4, 2), "^C");
  EXPECT_EQ(screen_.CellAt(6, 11), (Cell{'C', colour::kLightCyan, colour::kBlue}));
  EXPECT_EQ(screen_.Cursor(), (Position{1, 3}));
  ExpectOnlyChanged(before, 5, 6, 11);
}

TEST_F(BreakTest, DuringReadLine) {
  const ScreenModel before = screen_;
  keyboard_.Type("12").Break();
  EXPECT_EQ(StatusOf([&] { console_.ReadLine(); }), 255);
  EXPECT_EQ(screen_.RowTextTrimmed(11), "    12^C");
  EXPECT_EQ(screen_.Cursor(), (Position{1, 3}));
  ExpectOnlyChanged(before, 5, 8, 11);
}

TEST_F(BreakTest, AfterAKeyWithoutACharacterTheScanCodeStillComesFirst) {
  keyboard_.Press(SpecialKey::Down).Break();
  EXPECT_EQ(console_.ReadKey(), 0);
  EXPECT_EQ(console_.ReadKey(), 80);
  EXPECT_EQ(StatusOf([&] { console_.ReadKey(); }), 255);
}

TEST_F(ConsoleTest, EndProgramEndsWithTheStatus) {
  EXPECT_EQ(StatusOf([&] { console_.EndProgram(3); }), 3);
}

// The input stream hands out a typed line character by character, '\n' last, and reads
// the next line only when it is used up.
TEST_F(ConsoleTest, InputStreamReadsTheNextLineOnlyWhenUsedUp) {
  keyboard_.Line("1.5 2").Line("").Line("9");
  std::string taken;
  for (int i = 0; i < 6; ++i) {
    taken += console_.PeekInput();
    EXPECT_EQ(console_.PeekInput(), taken.back()) << "peeking does not take";
    console_.TakeInput();
  }
  EXPECT_EQ(taken, "1.5 2\n");
  EXPECT_EQ(keyboard_.Waits(), 6);  // five characters and Enter: one line read

  EXPECT_EQ(console_.PeekInput(), '\n');  // the empty line
  console_.TakeInput();
  EXPECT_EQ(console_.PeekInput(), '9');
  EXPECT_EQ(keyboard_.Waits(), 9);
}

}  // namespace
