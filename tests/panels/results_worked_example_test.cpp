#include <gtest/gtest.h>

#include "engine/compute.h"
#include "panels/results_panel.h"
#include "screen_checks.h"
#include "support/scripted_keyboard.h"
#include "support/worked_example_screen.h"

namespace {

// The worked example, both obstructions effective: D1 = 10, D2 = 5, D3 = 10 km,
// H1 = 200, H2 = 150 m, 100 MHz, unit gains and 100 W, as the whole panel shows it.
TEST(ResultsWorkedExample, ThePanelShowsEveryResultRowByRow) {
  const PathResults results = Compute({10, 5, 10, 200, 150, 100, 1, 1, 100});

  ScriptedKeyboard keyboard;
  Console console(keyboard);
  DrawResultsPanel(console);
  WriteResults(results, console);

  for (int row = 7; row <= 22; ++row)
    EXPECT_EQ(console.Screen().RowText(row), FullRow(WorkedExampleRow(row)))
        << "screen row " << row;
}

}  // namespace
