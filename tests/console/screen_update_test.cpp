// The redraw diff on its own: what must be sent to go from one screen model to the next.
#include "console/screen_update.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kBlue = 1, kYellow = 14, kLightGrey = 7, kBlack = 0;

/// The characters of a run.
std::string Text(const CellRun& run) {
  std::string text;
  for (const Cell& cell : run.cells) text += cell.character;
  return text;
}

ScreenModel WithText(int column, int row, std::string_view text, int colour = kLightGrey) {
  ScreenModel screen;
  screen.SetTextColour(colour);
  screen.PositionCursor(column, row);
  screen.WriteText(text);
  return screen;
}

TEST(ScreenUpdate, NothingShownClearsAndDrawsEveryCell) {
  const ScreenModel next = WithText(3, 2, "Hello");
  const ScreenUpdate update = UpdateBetween(std::nullopt, next);
  EXPECT_TRUE(update.clearFirst);
  ASSERT_EQ(update.runs.size(), 25u) << "one whole row each";
  for (int row = 1; row <= 25; ++row) {
    const CellRun& run = update.runs[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(run.start, (Position{1, row}));
    EXPECT_EQ(Text(run), next.RowText(row));
  }
  EXPECT_EQ(update.cursor, (Position{8, 2}));
}

TEST(ScreenUpdate, TheSameScreenSendsOnlyTheCursor) {
  ScreenModel shown = WithText(1, 1, "Same");
  ScreenModel next = shown;
  next.PositionCursor(40, 12);
  const ScreenUpdate update = UpdateBetween(shown, next);
  EXPECT_FALSE(update.clearFirst);
  EXPECT_TRUE(update.runs.empty());
  EXPECT_EQ(update.cursor, (Position{40, 12}));
}

TEST(ScreenUpdate, ChangedCellsComeInRunsThatStopAtUnchangedOnesAndAtTheRowEnd) {
  const ScreenModel shown = WithText(1, 5, "100.005   16.669");
  ScreenModel next = WithText(1, 5, "100.105   16.679");
  next.PositionCursor(79, 5);
  next.WriteText("ab");  // the last two cells of row 5, then the first two of row 6 ...
  next.WriteText("cd");
  const ScreenUpdate update = UpdateBetween(shown, next);
  ASSERT_EQ(update.runs.size(), 4u);
  EXPECT_EQ(update.runs[0].start, (Position{5, 5}));
  EXPECT_EQ(Text(update.runs[0]), "1");
  EXPECT_EQ(update.runs[1].start, (Position{15, 5}));
  EXPECT_EQ(Text(update.runs[1]), "7");
  EXPECT_EQ(update.runs[2].start, (Position{79, 5}));
  EXPECT_EQ(Text(update.runs[2]), "ab");
  EXPECT_EQ(update.runs[3].start, (Position{1, 6}));
  EXPECT_EQ(Text(update.runs[3]), "cd");
}

TEST(ScreenUpdate, AColourChangeAloneIsSent) {
  const ScreenModel shown = WithText(10, 3, "FIELD", kLightGrey);
  const ScreenModel next = WithText(10, 3, "FIELD", kYellow);
  const ScreenUpdate update = UpdateBetween(shown, next);
  ASSERT_EQ(update.runs.size(), 1u);
  EXPECT_EQ(update.runs[0].start, (Position{10, 3}));
  ASSERT_EQ(update.runs[0].cells.size(), 5u);
  for (const Cell& cell : update.runs[0].cells) {
    EXPECT_EQ(cell.text, kYellow);
    EXPECT_EQ(cell.background, kBlack);
  }
}

TEST(ScreenUpdate, ABlankedRegionIsSentAsBlanksInItsBackground) {
  const ScreenModel shown = WithText(1, 1, "ab");
  ScreenModel next = shown;
  next.SelectRegion(1, 1, 80, 1);
  next.SetBackground(kBlue);
  next.ClearRegion();
  const ScreenUpdate update = UpdateBetween(shown, next);
  ASSERT_EQ(update.runs.size(), 1u);
  EXPECT_EQ(update.runs[0].cells.size(), 80u);
  EXPECT_EQ(update.runs[0].cells[0], (Cell{' ', kLightGrey, kBlue}));
}

}  // namespace
