#include <gtest/gtest.h>

#include "engine/compute.h"
#include "panels/results_panel.h"
#include "screen_checks.h"
#include "support/scripted_keyboard.h"

namespace {

// The worked example, both obstructions effective: D1 = 10, D2 = 5, D3 = 10 km,
// H1 = 200, H2 = 150 m, 100 MHz, unit gains and 100 W, as the whole panel shows it.
TEST(ResultsWorkedExample, ThePanelShowsEveryResultRowByRow) {
  CalculatorState state;
  state.D1 = 10;
  state.D2 = 5;
  state.D3 = 10;
  state.H1 = 200;
  state.H2 = 150;
  state.F = 100;
  state.GT = 1;
  state.GR = 1;
  state.WATTS = 100;
  COMPUTE(state);

  ScriptedKeyboard keyboard;
  Console console(keyboard);
  OUTPUTSCREEN(console);
  DISPLAYRESULTS(state, console);

  // Screen rows 7 to 22.
  const char* const rows[] = {
      "",
      "      Basic path loss along D1+D2+D3   100.4  dB between isotropic antennas.",
      "    1st obstruction diffraction loss    16.3  dB through angle  1.7 degrees.",
      "    2nd obstruction diffraction loss     8.1  dB through angle  0.3 degrees.",
      "         Total loss between antennas   124.8  dB",
      "",
      "  Overall loss Tx output to Rx input   124.8  dB including antenna gain/loss",
      "",
      "    Field strength at receiving site     2.2  milli-volts/metre",
      "",
      "        Matched receiver power input   32.96  pico-watts",
      "            Input to 50-ohm receiver   40.59  micro-volts",
      "",
      " Both obstructions are effective.",
      "   100.005    16.669",
      "",
  };
  for (int row = 7; row <= 22; ++row)
    EXPECT_EQ(console.Screen().RowText(row), FullRow(rows[row - 7])) << "screen row " << row;
}

}  // namespace
