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

HelpChoice RunHelpScreen(const HelpScreen& screen, HelpChoice (*next)(Console&), Console& console) {
  for (const RegionText& region : screen.regions) WriteRegion(region, console);
  SelectPromptRow(console);
  console.WriteText(screen.choiceLine);
  switch (ReadKeyOf(console, screen.keys)) {
    case 'E':
      return HelpChoice::EnterData;
    case 'B':
      return HelpChoice::BeginAgain;
    case 'Q':
      return HelpChoice::Quit;
    default:  // M, on the screens that have a next one
      return next(console);
  }
}
