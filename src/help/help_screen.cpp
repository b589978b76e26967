#include "help/help_screen.h"

#include "console/regions.h"

namespace {

// Every line but the last of a region ends with a line end, so no region ever scrolls.
void WriteRegion(const RegionText& region, Console& console) {
  region.select(console);
  for (std::size_t i = 0; i < region.lines.size(); ++i) {
    if (i > 0) console.LineEnd();
    console.WriteText(region.lines[i]);
  }
}

}  // namespace

void RunHelpScreen(const HelpScreen& screen, void (*next)(CalculatorState&, Console&),
                   CalculatorState& state, Console& console) {
  for (const RegionText& region : screen.regions) WriteRegion(region, console);
  W25(console);
  console.WriteText(screen.choiceLine);
  state.CHOICE = ReadKeyOf(console, screen.keys);
  // After the next screen returns, CHOICE holds its key, which is never Q: a screen that
  // accepts Q ends the program itself.
  if (state.CHOICE == 'M' && next != nullptr) next(state, console);
  if (state.CHOICE == 'Q') QUITPROGRAM(console);
}
