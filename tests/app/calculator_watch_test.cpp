// The calculator watch (support/calculator_watch.h) as the fuzzer and the soak rely on
// it: it must pass every sound screen of the program and name each broken rule, also
// when a row that it passed before changes.

#include "support/calculator_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "console/regions.h"
#include "console/screen_model.h"

namespace {

using colour::kBlack, colour::kBlue, colour::kRed;

void Fill(ScreenModel& screen, int top, int bottom, int background) {
  screen.SelectRegion(1, top, 80, bottom);
  screen.SetBackground(background);
  screen.ClearRegion();
}

// The backgrounds of data entry: the parameter panel, the results panel, the two hint
// rows and the prompt row; the results panel is left selected.
ScreenModel DataEntry() {
  ScreenModel screen;
  Fill(screen, 1, 6, kBlue);
  Fill(screen, 23, 24, kBlue);
  Fill(screen, 25, 25, kRed);
  Fill(screen, 7, 22, kBlack);
  return screen;
}

// Writes on the row's own background; the region reaches down to row 25, so that text
// ending in column 80 stays on its row.
void WriteAt(ScreenModel& screen, int column, int row, const std::string& text) {
  screen.SetBackground(screen.CellAt(column, row).background);
  screen.SelectRegion(1, row, 80, 25);
  screen.PositionCursor(column, 1);
  screen.WriteText(text);
}

std::string Fault(const ScreenModel& screen) {
  watch::CheckedRows checked;
  return watch::ScreenFault(screen, checked);
}

TEST(CalculatorWatch, PassesEachScreenOfTheProgram) {
  ScreenModel introduction;
  Fill(introduction, 1, 1, kRed);
  Fill(introduction, 25, 25, kRed);
  ScreenModel notes;
  Fill(notes, 25, 25, kRed);
  ScreenModel entry = DataEntry();
  WriteAt(entry, 1, 17, "        Matched receiver power input       15.49 nano-watts");
  EXPECT_EQ(Fault(introduction), "");
  EXPECT_EQ(Fault(notes), "");
  EXPECT_EQ(Fault(entry), "");
}

struct TextCase {
  int column, row;
  const char* text;
  int faultColumn;  ///< where the fault is named, or 0 for none
};

// Both words in either case, at the row's ends, the unit word "nano" beside them, and
// the prompt row, which echoes whatever is typed.
const TextCase kTextCases[] = {
    {10, 9, "nan", 10},      {10, 9, "-NaN", 11}, {30, 11, "Inf", 30}, {1, 2, "-inf", 2},
    {78, 12, "nan", 78},     {78, 12, "INF", 78}, {40, 17, "nano", 0}, {40, 17, "NANO-watts", 0},
    {40, 17, "nanonan", 44}, {77, 17, "nano", 0}, {1, 25, "nan", 0},   {1, 25, "inf", 0},
    {1, 16, "infant", 1},    {5, 16, "n a n", 0},
};

TEST(CalculatorWatch, NamesNonFiniteTextWhereverItStands) {
  for (const TextCase& c : kTextCases) {
    ScreenModel screen = DataEntry();
    WriteAt(screen, c.column, c.row, c.text);
    const std::string expected = c.faultColumn == 0
                                     ? ""
                                     : "non-finite text on row " + std::to_string(c.row) +
                                           ", column " + std::to_string(c.faultColumn) + ": \"" +
                                           screen.RowTextTrimmed(c.row) + "\"";
    EXPECT_EQ(Fault(screen), expected) << c.text << " at column " << c.column << ", row " << c.row;
  }
}

TEST(CalculatorWatch, NamesBackgroundsOfNoScreenAndColoursOutOfRange) {
  ScreenModel mixed = DataEntry();
  mixed.SelectRegion(40, 10, 40, 10);
  mixed.SetBackground(kBlue);
  mixed.ClearRegion();
  EXPECT_EQ(Fault(mixed), "the row backgrounds match no screen of the program");

  ScreenModel swapped = DataEntry();
  Fill(swapped, 25, 25, kBlue);
  EXPECT_EQ(Fault(swapped), "the row backgrounds match no screen of the program");

  // The model refuses such colours, so the cell is changed behind its back.
  ScreenModel text = DataEntry();
  const_cast<Cell&>(text.CellAt(5, 3)).text = 16;
  EXPECT_EQ(Fault(text), "colour out of range at column 5, row 3");
  ScreenModel background = DataEntry();
  const_cast<Cell&>(background.CellAt(80, 25)).background = 8;
  EXPECT_EQ(Fault(background), "colour out of range at column 80, row 25");
}

// The watch skips rows it has passed while they stay the same: a row that changes
// afterwards must be read again, and a faulty row is never taken as passed.
TEST(CalculatorWatch, ReadsAgainARowThatChangedSinceItPassed) {
  watch::CheckedRows checked;
  ScreenModel screen = DataEntry();
  WriteAt(screen, 37, 11, "   12.50");
  ASSERT_EQ(watch::ScreenFault(screen, checked), "");

  WriteAt(screen, 37, 11, "     nan");
  const std::string fault = watch::ScreenFault(screen, checked);
  EXPECT_EQ(fault, "non-finite text on row 11, column 42: \"" + screen.RowTextTrimmed(11) + "\"");
  EXPECT_EQ(watch::ScreenFault(screen, checked), fault);

  WriteAt(screen, 37, 11, "   12.50");
  EXPECT_EQ(watch::ScreenFault(screen, checked), "");
  screen.SelectRegion(1, 11, 80, 11);
  screen.SetBackground(kBlue);
  screen.ClearRegion();
  EXPECT_EQ(watch::ScreenFault(screen, checked),
            "the row backgrounds match no screen of the program");
}

TEST(CalculatorWatch, TakesOnlyABlankLightGreyScreenAsLeftAfterQ) {
  ScreenModel blank;
  EXPECT_TRUE(watch::BlankLightGrey(blank));
  ScreenModel written;
  WriteAt(written, 80, 24, "x");
  EXPECT_FALSE(watch::BlankLightGrey(written));
  ScreenModel coloured;
  coloured.SelectRegion(1, 1, 1, 1);
  coloured.SetTextColour(colour::kWhite);
  coloured.ClearRegion();
  EXPECT_FALSE(watch::BlankLightGrey(coloured));
}

}  // namespace
