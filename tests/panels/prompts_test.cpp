#include "panels/prompts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/regions.h"
#include "panels/parameter_panel.h"
#include "screen_checks.h"
#include "support/scripted_keyboard.h"

namespace {

using S = PathInputs;

struct PromptCase {
  const char* name;
  InputField field;
  const char* hint23;
  const char* hint24;
  const char* prompt;
  double S::*value;
  int fieldColumn, fieldRow;
  const char* sevenShown;  // the field after 7 has been typed
};

const PromptCase kPrompts[] = {
    {"D1", InputField::D1,
     " Slant distance cannot be less than height.    50 miles = 80 Km approx.",
     " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.    15 miles = 24 Km approx.",
     " Enter slant distance from Tx to top of 1st obstruction, Km ....  ", &S::d1Km, 34, 1,
     "    7.000"},
    {"D2", InputField::D2, "3 miles = 5 Km approx.   28 miles = 45 Km.",
     " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.     80 Km  =  50 miles aprox.",
     " Enter slant distance between tops of the two obstructions, Km ....  ", &S::d2Km, 34, 2,
     "    7.000"},
    {"D3", InputField::D3, "3 miles = 5 Km approx.   28 miles = 45 Km.",
     " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.     80 Km  =  50 miles aprox.",
     " Enter slant distance from top of 2nd obstruction to Rx, Km ....   ", &S::d3Km, 34, 3,
     "    7.000"},
    {"H1", InputField::H1,
     " Height must be less than either D1 or D2.   1m = 3.28 feet.   1 foot = 0.305m.",
     " Height is that above a straight line between Tx and Rx antennas.",
     " Enter height of 1st obstruction, metres ....   ", &S::h1Metres, 34, 4, "      7.0"},
    {"H2", InputField::H2,
     " Height must be less than either D1 or D2.   1m = 3.28 feet.   1 foot = 0.305m.",
     " Height is that above a straight line between Tx and Rx antennas.",
     " Enter height of 2nd obstruction, metres ....   ", &S::h2Metres, 34, 5, "      7.0"},
    {"Frequency", InputField::Frequency, "", "", " Enter frequency, megahertz ....   ",
     &S::frequencyMhz, 34, 6, "     7.00"},
    {"TxGain", InputField::TxGain,
     " Antenna power gain is relative to an isotrope.     For a small loop enter 1.5",
     " Enter 1 for zero gain.     For an array of n dipoles enter 1.6n",
     " Enter numerical power gain of the transmitting antenna ....   ", &S::txGain, 72, 1,
     "    7.0"},
    {"RxGain", InputField::RxGain,
     " Antenna power gain is relative to an isotrope.  For a short vertical enter 3.",
     " Enter 1 for zero gain.       For a 1-wavelength loop enter 2.",
     " Enter numerical power gain of the receiving antenna ....  ", &S::rxGain, 72, 2, "    7.0"},
    {"Power", InputField::Power, "", "",
     " Enter transmitter output power into antenna, watts ....   ", &S::powerWatts, 72, 3,
     "   7.00"},
};

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// The panel drawn, the heights' slant distances set, and a sentinel in every parameter
// so that a value left unchanged shows.
class PromptTest : public testing::Test {
 protected:
  PromptTest() {
    state.d1Km = state.d2Km = state.d3Km = state.h1Metres = state.h2Metres = state.frequencyMhz =
        state.txGain = state.rxGain = state.powerWatts = kUntouched;
    DrawParameterPanel(console);
  }
  /// Screen rows 1 to 6, cell by cell.
  std::vector<Cell> Panel(const ScreenModel& screen) const {
    std::vector<Cell> cells;
    for (int row = 1; row <= 6; ++row)
      for (int column = 1; column <= 80; ++column) cells.push_back(screen.CellAt(column, row));
    return cells;
  }

  static constexpr double kUntouched = 10;
  ScriptedKeyboard keyboard;
  Console console{keyboard};
  PathInputs state;
};

TEST_F(PromptTest, HintsAndPromptAreShownAndTheTypingEchoesAfterThePrompt) {
  for (const PromptCase& p : kPrompts) {
    SCOPED_TRACE(p.name);
    ScriptedKeyboard keys;
    Console screenConsole(keys);
    // Whatever the hint rows held before is cleared, also when a prompt has no hints.
    for (auto region : {SelectFirstHintRow, SelectSecondHintRow}) {
      region(screenConsole);
      screenConsole.WriteText("left over");
    }
    keys.Type("1x");
    EXPECT_THROW(AskFor(p.field, state, screenConsole), ScriptEnded);

    const ScreenModel& shown = keys.LastShown();
    EXPECT_EQ(shown.RowText(23), FullRow(p.hint23));
    EXPECT_EQ(shown.RowText(24), FullRow(p.hint24));
    EXPECT_EQ(shown.RowText(25), FullRow(std::string(p.prompt) + "1x"));
    EXPECT_TRUE(ColouredAs(shown, 23, 1, 80, colour::kLightGray, colour::kBlue));
    EXPECT_TRUE(ColouredAs(shown, 24, 1, 80, colour::kLightGray, colour::kBlue));
    EXPECT_TRUE(ColouredAs(shown, 25, 1, 80, colour::kLightGreen, colour::kRed));
    EXPECT_EQ(shown.ScreenCursor(), (Position{Length(p.prompt) + 3, 25}));
  }
}

TEST_F(PromptTest, ANonNumberAsksAgainFromTheStartOfTheRowAndChangesNothing) {
  for (const PromptCase& p : kPrompts) {
    SCOPED_TRACE(p.name);
    ScriptedKeyboard keys;
    Console screenConsole(keys);
    DrawParameterPanel(screenConsole);
    const std::vector<Cell> panelBefore = Panel(screenConsole.Screen());
    keys.Line("abc");
    EXPECT_THROW(AskFor(p.field, state, screenConsole), ScriptEnded);

    const ScreenModel& shown = keys.LastShown();
    EXPECT_EQ(shown.RowText(25), FullRow(p.prompt));
    EXPECT_EQ(shown.ScreenCursor(), (Position{Length(p.prompt) + 1, 25}));
    EXPECT_EQ(shown.RowText(23), FullRow(p.hint23));
    EXPECT_EQ(Panel(shown), panelBefore);
    EXPECT_EQ(state.*p.value, kUntouched);
  }
}

// A character beyond ASCII typed into a number stays in the line and makes it no number:
// 1é0 (é is the code page's 130) is asked for again, not read as 10.
TEST_F(PromptTest, ACharacterBeyondAsciiInANumberAsksAgain) {
  const PromptCase& d1 = kPrompts[0];
  const std::string typed =
      "1\x82"
      "0";
  {
    ScriptedKeyboard keys;
    Console screenConsole(keys);
    keys.Type(typed);
    EXPECT_THROW(AskFor(d1.field, state, screenConsole), ScriptEnded);
    EXPECT_EQ(keys.LastShown().RowText(25), FullRow(d1.prompt + typed)) << "echoed in place";
  }
  ScriptedKeyboard keys;
  Console screenConsole(keys);
  keys.Line(typed).Line("7");
  AskFor(d1.field, state, screenConsole);
  EXPECT_EQ(keys.LastShown().RowText(25), FullRow(std::string(d1.prompt) + "7"))
      << "asked again from the start of the row";
  EXPECT_EQ(state.*d1.value, 7);
}

TEST_F(PromptTest, TheNumberReadIsStoredAndWrittenIntoItsField) {
  for (const PromptCase& p : kPrompts) {
    SCOPED_TRACE(p.name);
    keyboard.Line("abc").Line("").Line("7");
    AskFor(p.field, state, console);
    const ScreenModel& screen = console.Screen();

    EXPECT_EQ(state.*p.value, 7);
    const int last = p.fieldColumn + Length(p.sevenShown) - 1;
    EXPECT_EQ(Columns(screen, p.fieldRow, p.fieldColumn, last), p.sevenShown);
    EXPECT_TRUE(
        ColouredAs(screen, p.fieldRow, p.fieldColumn, last, colour::kLightGreen, colour::kBlue));
    // The parameter panel stays selected with the cursor after the value; the hints
    // stay, the prompt row has been blanked by the Enter.
    EXPECT_EQ(screen.CurrentRegion(), (Region{1, 1, 80, 6}));
    EXPECT_EQ(screen.ScreenCursor(), (Position{last + 1, p.fieldRow}));
    EXPECT_EQ(screen.RowText(24), FullRow(p.hint24));
    EXPECT_EQ(screen.RowText(25), FullRow(""));
    EXPECT_TRUE(keyboard.Finished());
  }
}

TEST_F(PromptTest, AnEmptyLineIsWaitedThroughWithoutAskingAgain) {
  keyboard.Line("").Type("4");
  EXPECT_THROW(AskFor(InputField::Frequency, state, console), ScriptEnded);
  EXPECT_EQ(keyboard.LastShown().RowText(25), FullRow("4"));
}

TEST_F(PromptTest, WhatFollowsANumberOnItsLineIsTakenByTheNextPrompt) {
  keyboard.Line("12 15");
  AskFor(InputField::D1, state, console);
  AskFor(InputField::D2, state, console);
  EXPECT_EQ(state.d1Km, 12);
  EXPECT_EQ(state.d2Km, 15);
  EXPECT_EQ(Columns(console.Screen(), 1, 34, 42), "   12.000");
  EXPECT_EQ(Columns(console.Screen(), 2, 34, 42), "   15.000");
  EXPECT_TRUE(keyboard.Finished());
}

TEST_F(PromptTest, AFailedRunAsksAgainAndTheRestOfItsLineAnswers) {
  keyboard.Line("12km 12");
  AskFor(InputField::D1, state, console);
  EXPECT_EQ(state.d1Km, 12);
  // The number came without a new line, so the repeated prompt is still shown.
  const char* prompt = kPrompts[0].prompt;
  EXPECT_EQ(console.Screen().RowText(25), FullRow(prompt));
  EXPECT_EQ(keyboard.Waits(), 8);
}

TEST_F(PromptTest, OutOfRangeValuesAreCorrectedSilently) {
  struct Case {
    InputField field;
    double S::*value;
    double d1, d3;  // the slant distances the heights are bounded by
    const char* typed;
    double stored;
    int row, first;
    const char* shown;
  } cases[] = {
      {InputField::D1, &S::d1Km, 10, 10, "0", 0.001, 1, 34, "    0.001"},
      {InputField::D2, &S::d2Km, 10, 10, "-3", 0.001, 2, 34, "    0.001"},
      {InputField::D3, &S::d3Km, 10, 10, "0.001", 0.001, 3, 34, "    0.001"},
      {InputField::D1, &S::d1Km, 10, 10, "1e3", 1000, 1, 34, " 1000.000"},
      {InputField::D1, &S::d1Km, 10, 10, "123456.5", 123456.5, 1, 34, "123456.500"},
      {InputField::H1, &S::h1Metres, 2, 10, "5000", 1999.998, 4, 34, "   2000.0"},
      {InputField::H1, &S::h1Metres, 10, 10, "0", 0.0001, 4, 34, "      0.0"},
      {InputField::H1, &S::h1Metres, 10, 10, "-20", -20, 4, 34, "    -20.0"},
      // Each height is bounded by the slant distance on its own side.
      {InputField::H2, &S::h2Metres, 0.05, 10, "100", 100, 5, 34, "    100.0"},
      {InputField::H1, &S::h1Metres, 0.05, 10, "100", 49.99995, 4, 34, "     50.0"},
      {InputField::H2, &S::h2Metres, 0.05, 10, "10000", 9999.99, 5, 34, "  10000.0"},
      {InputField::H2, &S::h2Metres, 10, 10, "0", 0.0001, 5, 34, "      0.0"},
      // A negative height is held above minus its ceiling.
      {InputField::H2, &S::h2Metres, 10, 10, "-20000", -9999.99, 5, 34, " -10000.0"},
      {InputField::Frequency, &S::frequencyMhz, 10, 10, "0.005", 0.01, 6, 34, "     0.01"},
      {InputField::Frequency, &S::frequencyMhz, 10, 10, "0.01", 0.01, 6, 34, "     0.01"},
      {InputField::TxGain, &S::txGain, 10, 10, "0", 0.1, 1, 72, "    0.1"},
      {InputField::RxGain, &S::rxGain, 10, 10, "0.05", 0.1, 2, 72, "    0.1"},
      {InputField::RxGain, &S::rxGain, 10, 10, "1", 1, 2, 72, "    1.0"},
      {InputField::Power, &S::powerWatts, 10, 10, "-5", -5, 3, 72, "  -5.00"},
      {InputField::Power, &S::powerWatts, 10, 10, "0", 0, 3, 72, "   0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state.d1Km = c.d1;
    state.d3Km = c.d3;
    keyboard.Line(c.typed);
    AskFor(c.field, state, console);
    EXPECT_DOUBLE_EQ(state.*c.value, c.stored);
    const int last = c.first + Length(c.shown) - 1;
    EXPECT_EQ(Columns(console.Screen(), c.row, c.first, last), c.shown);
    EXPECT_EQ(console.Screen().ScreenCursor(), (Position{last + 1, c.row}));
  }
}

}  // namespace
