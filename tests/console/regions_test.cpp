#include "console/regions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/program_end.h"
#include "support/scripted_keyboard.h"

namespace {

struct RegionCase {
  const char* name;
  void (*select)(Console&);
  int top, bottom;
  int text, background;
  bool clears;
  friend std::ostream& operator<<(std::ostream& out, const RegionCase& c) { return out << c.name; }
};

class FilledScreenTest : public testing::Test {
 protected:
  // Every cell but the bottom-right one holds a '#' in yellow on brown.
  void SetUp() override {
    console_.SetTextColour(14);
    console_.SetBackground(6);
    console_.WriteText(std::string(ScreenModel::kColumns * ScreenModel::kRows - 1, '#'));
    console_.SetTextColour(3);
    console_.SetBackground(5);
  }

  ScriptedKeyboard keyboard_;
  Console console_{keyboard_};
  const ScreenModel& screen_ = console_.Screen();
};

class RegionTest : public FilledScreenTest, public testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, SelectsItsRowsAndColoursAndClearsOrKeeps) {
  const RegionCase& c = GetParam();
  const ScreenModel before = screen_;
  c.select(console_);

  EXPECT_EQ(screen_.CurrentRegion(), (Region{1, c.top, 80, c.bottom}));
  EXPECT_EQ(screen_.TextColour(), c.text);
  EXPECT_EQ(screen_.Background(), c.background);
  EXPECT_EQ(screen_.Cursor(), (Position{1, 1}));
  const Cell blank{' ', static_cast<std::uint8_t>(c.text), static_cast<std::uint8_t>(c.background)};
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    const bool cleared = c.clears && row >= c.top && row <= c.bottom;
    for (int column = 1; column <= ScreenModel::kColumns; ++column)
      ASSERT_EQ(screen_.CellAt(column, row), cleared ? blank : before.CellAt(column, row))
          << "column " << column << ", row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllRegions, RegionTest,
    testing::Values(
        RegionCase{"SelectIntroductionBanner", SelectIntroductionBanner, 1, 1, 15, 4, true},
        RegionCase{"SelectIntroductionHeading", SelectIntroductionHeading, 2, 4, 10, 0, true},
        RegionCase{"SelectIntroductionText", SelectIntroductionText, 5, 24, 11, 0, true},
        RegionCase{"SelectNotesText", SelectNotesText, 1, 24, 11, 0, true},
        RegionCase{"SelectParameterPanel", SelectParameterPanel, 1, 6, 10, 1, false},
        RegionCase{"SelectResultsPanel", SelectResultsPanel, 7, 22, 7, 0, false},
        RegionCase{"SelectFirstHintRow", SelectFirstHintRow, 23, 23, 7, 1, true},
        RegionCase{"SelectSecondHintRow", SelectSecondHintRow, 24, 24, 7, 1, true},
        RegionCase{"SelectPromptRow", SelectPromptRow, 25, 25, 10, 4, true}),
    [](const testing::TestParamInfo<RegionCase>& param) { return std::string(param.param.name); });

TEST_F(FilledScreenTest, LineEndOnThePromptRowBlanksTheRowInRed) {
  SelectPromptRow(console_);
  console_.WriteText("Enter the frequency ... ");
  const ScreenModel before = screen_;
  console_.LineEnd();
  EXPECT_EQ(screen_.Cursor(), (Position{1, 1}));
  EXPECT_EQ(screen_.ScreenCursor(), (Position{1, 25}));
  for (int column = 1; column <= 80; ++column)
    ASSERT_EQ(screen_.CellAt(column, 25), (Cell{' ', 10, 4})) << "column " << column;
  for (int row = 1; row <= 24; ++row) ASSERT_EQ(screen_.RowText(row), before.RowText(row));
}

TEST_F(FilledScreenTest, QuitProgramLeavesABlankLightGreyScreen) {
  SelectPromptRow(console_);
  console_.WriteText("Q");
  LeaveBlankScreen(console_);
  EXPECT_EQ(screen_.CurrentRegion(), (Region{1, 1, 80, 25}));
  EXPECT_EQ(screen_.ScreenCursor(), (Position{1, 1}));
  EXPECT_EQ(screen_.TextColour(), 7);
  EXPECT_EQ(screen_.Background(), 0);
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    for (int column = 1; column <= ScreenModel::kColumns; ++column)
      ASSERT_EQ(screen_.CellAt(column, row), (Cell{' ', 7, 0})) << column << "," << row;
}

}  // namespace
