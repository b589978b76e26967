#include "console/regions.h"

#include <gtest/gtest.h>

#include <string>

#include "console/program_end.h"
#include "support/scripted_keyboard.h"

namespace {

// Where each region lies and what colours it shows is tested on the screens that use
// it: the help screens, the panels and the prompts, cell by cell.

class FilledScreenTest : public testing::Test {
 protected:
  // Every cell but the bottom-right one holds a '#' in yellow on brown.
  void SetUp() override {
    console_.SetTextColour(colour::kYellow);
    console_.SetBackground(colour::kBrown);
    console_.WriteText(std::string(ScreenModel::kColumns * ScreenModel::kRows - 1, '#'));
    console_.SetTextColour(colour::kCyan);
    console_.SetBackground(colour::kMagenta);
  }

  ScriptedKeyboard keyboard_;
  Console console_{keyboard_};
  const ScreenModel& screen_ = console_.Screen();
};

TEST_F(FilledScreenTest, LineEndOnThePromptRowBlanksTheRowInRed) {
  SelectPromptRow(console_);
  console_.WriteText("Enter the frequency ... ");
  const ScreenModel before = screen_;
  console_.LineEnd();
  EXPECT_EQ(screen_.Cursor(), (Position{1, 1}));
  EXPECT_EQ(screen_.ScreenCursor(), (Position{1, 25}));
  for (int column = 1; column <= 80; ++column)
    ASSERT_EQ(screen_.CellAt(column, 25), (Cell{' ', colour::kLightGreen, colour::kRed}))
        << "column " << column;
  for (int row = 1; row <= 24; ++row) ASSERT_EQ(screen_.RowText(row), before.RowText(row));
}

TEST_F(FilledScreenTest, QuitProgramLeavesABlankLightGreyScreen) {
  SelectPromptRow(console_);
  console_.WriteText("Q");
  LeaveBlankScreen(console_);
  EXPECT_EQ(screen_.CurrentRegion(), (Region{1, 1, 80, 25}));
  EXPECT_EQ(screen_.ScreenCursor(), (Position{1, 1}));
  EXPECT_EQ(screen_.TextColour(), colour::kLightGray);
  EXPECT_EQ(screen_.Background(), colour::kBlack);
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    for (int column = 1; column <= ScreenModel::kColumns; ++column)
      ASSERT_EQ(screen_.CellAt(column, row), (Cell{' ', colour::kLightGray, colour::kBlack}))
          << column << "," << row;
}

}  // namespace
