#include "panels/results_panel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/regions.h"
#include "screen_checks.h"
#include "support/scripted_keyboard.h"
#include "support/worked_example_screen.h"

namespace {

using S = PathResults;

// The results panel starts on screen row 7: panel row r is screen row r + 6.
constexpr int ScreenRow(int panelRow) {
  return panelRow + 6;
}

/// Panel rows 1 to 12 as drawn, before any result: the worked-example screen's rows with
/// the values blank (columns 37-44, the angles 63-67) and no unit after the field
/// strength yet; until the first result the power's unit reads nano-watts.
std::string Label(int panelRow) {
  std::string text = FullRow(WorkedExampleRow(ScreenRow(panelRow)));
  text.replace(36, 8, 8, ' ');
  if (panelRow == 3 || panelRow == 4) text.replace(62, 5, 5, ' ');
  if (panelRow == 9) text = FullRow(text.substr(0, 46));
  if (panelRow == 11) text.replace(46, 10, "nano-watts");
  return text;
}

class ResultsPanelTest : public testing::Test {
 protected:
  ResultsPanelTest() { DrawResultsPanel(console); }

  /// The results on a panel freshly drawn by DrawResultsPanel.
  ScreenModel ShownAlone(const PathResults& results) {
    ScriptedKeyboard keys;
    Console fresh(keys);
    DrawResultsPanel(fresh);
    WriteResults(results, fresh);
    return fresh.Screen();
  }

  ScriptedKeyboard keyboard;
  Console console{keyboard};
  const ScreenModel& screen = console.Screen();
  PathResults state;
};

TEST_F(ResultsPanelTest, LabelsAreLightGreyOnAClearedPanel) {
  SelectResultsPanel(console);
  console.SetBackground(colour::kBlue);
  for (int row = 1; row <= 16; ++row) console.WriteText(std::string(80, '#'));

  DrawResultsPanel(console);

  for (int row = 1; row <= 16; ++row) {
    EXPECT_EQ(screen.RowText(ScreenRow(row)), row <= 12 ? Label(row) : FullRow(""))
        << "panel row " << row;
    EXPECT_TRUE(ColouredAs(screen, ScreenRow(row), 1, 80, colour::kLightGray, colour::kBlack));
  }
  EXPECT_EQ(screen.CurrentRegion(), (Region{1, 7, 80, 22}));
  EXPECT_EQ(screen.Cursor(), (Position{1, 13}));
}

TEST_F(ResultsPanelTest, FieldStrengthPowerAndVoltageAreRangedByTheirUnformattedSize) {
  struct Case {
    double S::*field;
    double value;
    const char* shown;  // from column 37: the number in 8 columns, then its unit
  } cases[] = {
      {&S::fieldMicrovoltsPerMetre, 0, "     0.0  micro-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 999.96, "  1000.0  micro-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 1000, "  1000.0  micro-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 1000.04, "     1.0  milli-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 1500, "     1.5  milli-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 1e6, "  1000.0  milli-volts/metre "},
      {&S::fieldMicrovoltsPerMetre, 1000001, "    1.00  volts/metre       "},
      {&S::fieldMicrovoltsPerMetre, 2.5e6, "    2.50  volts/metre       "},
      {&S::powerPicowatts, 0, "    0.00  pico-watts  "},
      {&S::powerPicowatts, 1000, " 1000.00  pico-watts  "},
      {&S::powerPicowatts, 1000.5, "    1.00  nano-watts  "},
      {&S::powerPicowatts, 1e6, " 1000.00  nano-watts  "},
      {&S::powerPicowatts, 1e9, " 1000.00  micro-watts "},
      {&S::powerPicowatts, 2.5e9, "    2.50  milli-watts "},
      {&S::powerPicowatts, 5e12, " 5000.00  milli-watts "},  // there is no watts range
      {&S::voltageMicrovolts, 0, "    0.00  micro-volts "},
      {&S::voltageMicrovolts, 1000, " 1000.00  micro-volts "},
      {&S::voltageMicrovolts, 1000.5, "    1.00  milli-volts "},
      {&S::voltageMicrovolts, 1e6, " 1000.00  milli-volts "},
      {&S::voltageMicrovolts, 2e6, "    2.00  volts      "},
  };
  for (const Case& c : cases) {
    PathResults results;
    results.*c.field = c.value;
    const int row = ScreenRow(c.field == &S::fieldMicrovoltsPerMetre ? 9
                              : c.field == &S::powerPicowatts        ? 11
                                                                     : 12);
    const ScreenModel shown = ShownAlone(results);
    const int last = 36 + static_cast<int>(std::string_view(c.shown).size());
    EXPECT_EQ(Columns(shown, row, 37, last), c.shown) << c.value;
    EXPECT_TRUE(ColouredAs(shown, row, 37, last, colour::kYellow, colour::kBlack));
  }
}

TEST_F(ResultsPanelTest, EachUnitHidesAnyEarlierUnitOfItsQuantity) {
  struct Ladder {
    double S::*field;
    int row;
    std::initializer_list<double> oneValuePerRange;
  } ladders[] = {
      {&S::fieldMicrovoltsPerMetre, 9, {1, 2e3, 2e6}},
      {&S::powerPicowatts, 11, {1, 2e3, 2e6, 2e9}},
      {&S::voltageMicrovolts, 12, {1, 2e3, 2e6}},
  };
  for (const Ladder& ladder : ladders) {
    for (double earlier : ladder.oneValuePerRange) {
      for (double later : ladder.oneValuePerRange) {
        state.*ladder.field = earlier;
        WriteResults(state, console);
        state.*ladder.field = later;
        WriteResults(state, console);
        EXPECT_EQ(screen.RowText(ScreenRow(ladder.row)),
                  ShownAlone(state).RowText(ScreenRow(ladder.row)))
            << earlier << " then " << later;
      }
    }
  }
}

TEST_F(ResultsPanelTest, AWideValuePushesItsUnitRightAndLeavesATrace) {
  state.powerPicowatts = 1e15;  // 1000 watts
  WriteResults(state, console);
  EXPECT_EQ(Columns(screen, ScreenRow(11), 37, 60), "1000000.00  milli-watts ");

  state.powerPicowatts = 1;
  WriteResults(state, console);
  EXPECT_EQ(Columns(screen, ScreenRow(11), 37, 60), "    1.00  pico-watts  s ");
}

TEST_F(ResultsPanelTest, LossesAndAnglesInDegreesFillTheirFields) {
  state.basicLossDb = 1234.56;
  state.diffraction1Db = 6.033;
  state.bendingAngle1Degrees = 5.72958;
  state.bendingAngle2Degrees = -12.3;
  state.diffraction2Db = 0;
  state.totalLossDb = 99.95;
  state.overallLossDb = -3.04;
  WriteResults(state, console);

  const std::string rows[] = {
      "      Basic path loss along D1+D2+D3  1234.6  dB between isotropic antennas.",
      "    1st obstruction diffraction loss     6.0  dB through angle  5.7 degrees.",
      "    2nd obstruction diffraction loss     0.0  dB through angle-12.3 degrees.",
      "         Total loss between antennas   100.0  dB",
      "",
      "  Overall loss Tx output to Rx input    -3.0  dB including antenna gain/loss",
  };
  for (int row = 2; row <= 7; ++row)
    EXPECT_EQ(screen.RowText(ScreenRow(row)), FullRow(rows[row - 2])) << "panel row " << row;
  EXPECT_TRUE(ColouredAs(screen, ScreenRow(3), 37, 44, colour::kYellow, colour::kBlack));
  EXPECT_TRUE(ColouredAs(screen, ScreenRow(3), 45, 62, colour::kLightGray, colour::kBlack));
  EXPECT_TRUE(ColouredAs(screen, ScreenRow(3), 63, 67, colour::kYellow, colour::kBlack));
}

TEST_F(ResultsPanelTest, TheEffectivenessLineNamesEachObstructionTooLow) {
  struct Case {
    double h5, h6;
    const char* row14;
    const char* row15;
    const char* row16;
  } cases[] = {
      {0, 0, " Both obstructions are effective.", "     0.000     0.000", ""},
      {100.005, -2.5, " 2nd obstruction is not high enough to have much affect.",
       "   100.005    -2.500", ""},
      {-150.083, 266.658, " 1st obstruction is not high enough to have much effect.",
       "  -150.083   266.658", ""},
      // Both too low: the 1st message follows the 2nd and wraps on to row 15.
      {-3, -4, " 2nd obstruction is not high enough to have much affect.  1st obstruction is not",
       " high enough to have much effect.", "    -3.000    -4.000"},
  };
  for (const Case& c : cases) {
    PathResults results;
    results.margin1Metres = c.h5;
    results.margin2Metres = c.h6;
    const ScreenModel shown = ShownAlone(results);
    const char* rows[] = {c.row14, c.row15, c.row16};
    for (int row = 14; row <= 16; ++row) {
      const std::string_view text = rows[row - 14];
      EXPECT_EQ(shown.RowText(ScreenRow(row)), FullRow(text)) << c.h5 << ", " << c.h6;
      if (!text.empty()) {
        EXPECT_TRUE(ColouredAs(shown, ScreenRow(row), 1, static_cast<int>(text.size()),
                               colour::kLightMagenta, colour::kBlack));
      }
    }
  }
}

TEST_F(ResultsPanelTest, RowsBelowTheLineKeepWhatTwoLowObstructionsLeft) {
  state.margin1Metres = -3;
  state.margin2Metres = -4;
  WriteResults(state, console);
  state.margin1Metres = 1;
  state.margin2Metres = 2;
  WriteResults(state, console);

  EXPECT_EQ(
      screen.RowText(ScreenRow(14)),
      FullRow(" Both obstructions are effective.                         1st obstruction is not"));
  EXPECT_EQ(screen.RowText(ScreenRow(15)), FullRow("     1.000     2.000 much effect."));
  EXPECT_EQ(screen.RowText(ScreenRow(16)), FullRow("    -3.000    -4.000"));
}

}  // namespace
