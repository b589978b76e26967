#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// A screen whose every cell but the bottom-right one holds a letter in yellow on brown,
// so that any cell a test did not mean to touch shows if it changed.
ScreenModel FilledScreen() {
  ScreenModel screen;
  screen.SetTextColour(14);
  screen.SetBackground(6);
  for (int i = 0; i < ScreenModel::kColumns * ScreenModel::kRows - 1; ++i)
    screen.WriteCharacter(static_cast<char>('a' + i % 26));
  return screen;
}

/// A rectangle that holds no cell.
constexpr Region kNoCell{1, 1, 0, 0};

bool Inside(const Region& region, int column, int row) {
  return column >= region.left && column <= region.right && row >= region.top &&
         row <= region.bottom;
}

// Every cell outside the region is as it was before.
void ExpectOutsideUnchanged(const ScreenModel& before, const ScreenModel& after,
                            const Region& region) {
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      if (!Inside(region, column, row)) {
        ASSERT_EQ(before.CellAt(column, row), after.CellAt(column, row))
            << "column " << column << ", row " << row;
      }
    }
}

// The characters of one row of the screen from column left to column right.
std::string Segment(const ScreenModel& screen, int row, int left, int right) {
  return screen.RowText(row).substr(left - 1, right - left + 1);
}

TEST(ScreenModelTest, StartsAsWholeScreenLightGreyOnBlack) {
  const ScreenModel screen;
  EXPECT_EQ(screen.CurrentRegion(), (Region{1, 1, 80, 25}));
  EXPECT_EQ(screen.Cursor(), (Position{1, 1}));
  EXPECT_EQ(screen.TextColour(), 7);
  EXPECT_EQ(screen.Background(), 0);
  EXPECT_EQ(screen.CellAt(80, 25), (Cell{' ', 7, 0}));
}

// In a one-row region the 80th character wraps the cursor below the only row, so the row
// scrolls blank; only what comes after it stays.
struct OneRowCase {
  int length;
  std::string visible;  ///< row 25 afterwards, trailing blanks trimmed
  int cursorColumn;
  friend std::ostream& operator<<(std::ostream& out, const OneRowCase& c) {
    return out << c.length << " characters";
  }
};

class OneRowRegionTest : public testing::TestWithParam<OneRowCase> {};

TEST_P(OneRowRegionTest, WritesThenScrollsTheRowBlank) {
  const OneRowCase& c = GetParam();
  ScreenModel screen = FilledScreen();
  const ScreenModel before = screen;
  screen.SelectRegion(1, 25, 80, 25);
  screen.SetTextColour(10);
  screen.SetBackground(4);
  std::string text(c.length, 'x');
  if (c.length == 81) text.back() = 'Z';
  screen.WriteText(text);

  EXPECT_EQ(screen.RowTextTrimmed(25), c.visible);
  EXPECT_EQ(screen.Cursor(), (Position{c.cursorColumn, 1}));
  // Written or scrolled in, every touched cell of the row shows the region's red.
  for (int column = 1; column <= std::min(c.length, 80); ++column)
    EXPECT_EQ(screen.CellAt(column, 25).background, 4) << "column " << column;
  ExpectOutsideUnchanged(before, screen, screen.CurrentRegion());
}

INSTANTIATE_TEST_SUITE_P(Lengths, OneRowRegionTest,
                         testing::Values(OneRowCase{79, std::string(79, 'x'), 80},
                                         OneRowCase{80, "", 1}, OneRowCase{81, "Z", 2}));

// A region narrower than the screen, three rows high: columns 11-20, rows 3-5.
class TallRegionTest : public testing::Test {
 protected:
  void SetUp() override {
    screen_ = FilledScreen();
    before_ = screen_;
    screen_.SelectRegion(11, 3, 20, 5);
  }
  ScreenModel screen_;
  ScreenModel before_;
};

TEST_F(TallRegionTest, WrapsAfterTheLastColumnAndScrollsBelowTheLastRow) {
  screen_.SetTextColour(1);
  screen_.WriteText("AAAAAAAAAA");
  EXPECT_EQ(screen_.Cursor(), (Position{1, 2}));  // wrapped at once, nothing written yet
  screen_.SetTextColour(2);
  screen_.WriteText("BBBBBBBBBB");
  screen_.SetTextColour(3);
  screen_.WriteText("CCCCCCCCC");
  screen_.SetBackground(5);
  screen_.WriteText("CDD");  // the 30th character scrolls the region up by one row

  EXPECT_EQ(Segment(screen_, 3, 11, 20), "BBBBBBBBBB");
  EXPECT_EQ(Segment(screen_, 4, 11, 20), "CCCCCCCCCC");
  EXPECT_EQ(Segment(screen_, 5, 11, 20), "DD        ");
  EXPECT_EQ(screen_.Cursor(), (Position{3, 3}));
  EXPECT_EQ(screen_.ScreenCursor(), (Position{13, 5}));
  // Scrolled characters keep the colours they were written in; the new row is blank in
  // the colours current at the scroll.
  EXPECT_EQ(screen_.CellAt(11, 3), (Cell{'B', 2, 6}));
  EXPECT_EQ(screen_.CellAt(19, 4), (Cell{'C', 3, 6}));
  EXPECT_EQ(screen_.CellAt(20, 4), (Cell{'C', 3, 5}));
  EXPECT_EQ(screen_.CellAt(20, 5), (Cell{' ', 3, 5}));
  ExpectOutsideUnchanged(before_, screen_, {11, 3, 20, 5});
}

TEST_F(TallRegionTest, LineEndGoesToTheNextRowAndScrollsOnTheLast) {
  screen_.PositionCursor(4, 1);
  screen_.LineEnd();
  EXPECT_EQ(screen_.Cursor(), (Position{1, 2}));
  screen_.PositionCursor(7, 3);
  screen_.WriteText("Q");
  screen_.LineEnd();
  EXPECT_EQ(screen_.Cursor(), (Position{1, 3}));
  std::string moved = Segment(before_, 5, 11, 20);
  moved[6] = 'Q';
  EXPECT_EQ(Segment(screen_, 4, 11, 20), moved);  // row 5 moved up
  EXPECT_EQ(Segment(screen_, 5, 11, 20), "          ");
  ExpectOutsideUnchanged(before_, screen_, {11, 3, 20, 5});
}

TEST_F(TallRegionTest, ClearFillsOnlyTheRegionInTheCurrentColours) {
  screen_.PositionCursor(5, 2);
  screen_.SetTextColour(12);
  screen_.SetBackground(3);
  screen_.ClearRegion();
  EXPECT_EQ(screen_.Cursor(), (Position{1, 1}));
  for (int row = 3; row <= 5; ++row)
    for (int column = 11; column <= 20; ++column)
      EXPECT_EQ(screen_.CellAt(column, row), (Cell{' ', 12, 3}));
  ExpectOutsideUnchanged(before_, screen_, {11, 3, 20, 5});
}

TEST_F(TallRegionTest, PositionOutsideTheRegionLeavesTheCursor) {
  screen_.PositionCursor(10, 3);
  EXPECT_EQ(screen_.Cursor(), (Position{10, 3}));
  const Position outside[] = {{0, 1}, {11, 1}, {1, 0}, {1, 4}, {-1, -1}, {80, 25}};
  for (const Position& p : outside) {
    screen_.PositionCursor(p.column, p.row);
    EXPECT_EQ(screen_.Cursor(), (Position{10, 3})) << p.column << "," << p.row;
  }
}

TEST_F(TallRegionTest, RegionThatDoesNotFitTheScreenIsIgnored) {
  screen_.PositionCursor(4, 2);
  const Region misfits[] = {{0, 1, 80, 1},  {1, 0, 80, 1},  {1, 1, 81, 1}, {1, 25, 80, 26},
                            {21, 1, 20, 1}, {1, 10, 80, 9}, {81, 1, 81, 1}};
  for (const Region& r : misfits) {
    screen_.SelectRegion(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(screen_.CurrentRegion(), (Region{11, 3, 20, 5}))
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(screen_.Cursor(), (Position{4, 2}));
  }
}

TEST(ScreenModelTest, ColoursOutOfRangeAreIgnored) {
  ScreenModel screen;
  screen.SetTextColour(15);
  screen.SetBackground(7);
  screen.SetTextColour(16);
  screen.SetTextColour(-1);
  screen.SetBackground(8);
  EXPECT_EQ(screen.TextColour(), 15);
  EXPECT_EQ(screen.Background(), 7);
}

TEST(ScreenModelTest, CharactersKeepTheColoursTheyWereWrittenIn) {
  ScreenModel screen;
  screen.SetTextColour(14);
  screen.SetBackground(1);
  screen.WriteText("a");
  screen.SetTextColour(2);
  screen.SetBackground(4);
  screen.WriteText("b");
  EXPECT_EQ(screen.CellAt(1, 1), (Cell{'a', 14, 1}));
  EXPECT_EQ(screen.CellAt(2, 1), (Cell{'b', 2, 4}));
}

TEST(ScreenModelTest, EraseBackwardBlanksTheCellBeforeTheCursor) {
  ScreenModel screen;
  screen.SelectRegion(1, 10, 80, 12);
  screen.WriteText("abc");
  screen.SetBackground(2);
  screen.EraseBackward();
  EXPECT_EQ(screen.RowTextTrimmed(10), "ab");
  EXPECT_EQ(screen.CellAt(3, 10), (Cell{' ', 7, 2}));
  EXPECT_EQ(screen.Cursor(), (Position{3, 1}));
}

TEST(ScreenModelTest, EraseBackwardAfterAWrapTakesTheLastCellOfThePreviousRow) {
  ScreenModel screen;
  screen.SelectRegion(1, 10, 80, 12);
  screen.WriteText(std::string(79, '-') + "z");
  ASSERT_EQ(screen.Cursor(), (Position{1, 2}));
  screen.EraseBackward();
  EXPECT_EQ(screen.Cursor(), (Position{80, 1}));
  EXPECT_EQ(screen.RowText(10), std::string(79, '-') + " ");
}

TEST(ScreenModelTest, EraseBackwardAtTheTopLeftDoesNothing) {
  ScreenModel screen = FilledScreen();
  const ScreenModel before = screen;
  screen.SelectRegion(1, 25, 80, 25);
  screen.EraseBackward();
  EXPECT_EQ(screen.Cursor(), (Position{1, 1}));
  ExpectOutsideUnchanged(before, screen, kNoCell);
}

}  // namespace
