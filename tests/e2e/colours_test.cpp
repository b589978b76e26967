// The regions' colours as a real terminal shows them, on terminals of 256, 8 and no colours.
#include <ostream>
#include <string>
#include <vector>

#include "console/monochrome.h"
#include "demo_session.h"

namespace {

struct RegionRow {
  int row;
  const char* text;  ///< the region's name, which the demo writes in its first row
  int textColour;    ///< CGA numbers, as the console counts them
  int background;
};

struct Screen {
  const char* key;  ///< the demo's key for the screen, nothing for the first one
  std::vector<RegionRow> rows;
};

const std::vector<Screen> kScreens = {
    {"",
     {{1, "W3 parameter panel", 10, 1},
      {7, "W4 results panel", 7, 0},
      {23, "W23 first hint line", 7, 1},
      {24, "W24 second hint line", 7, 1},
      {25, kDemoChoices, 10, 4}}},
    {"i",
     {{1, "W6 title line", 15, 4},
      {2, "W2 heading", 10, 0},
      {5, "W5 introduction text", 11, 0},
      {25, kDemoChoices, 10, 4}}},
    {"n", {{1, "W1 notes", 11, 0}, {25, kDemoChoices, 10, 4}}},
};

// How a terminal type shows a cell of the console's colours.
struct TerminalType {
  const char* term;
  bool (*shows)(const PaneCell& cell, const RegionRow& region);
};
void PrintTo(const TerminalType& type, std::ostream* out) {
  *out << type.term;
}

bool SixteenColours(const PaneCell& cell, const RegionRow& region) {
  return cell.text == region.textColour && cell.background == region.background && !cell.bold;
}
// Bright text colours are their dark halves in bold.
bool EightColours(const PaneCell& cell, const RegionRow& region) {
  return cell.text == (region.textColour & 7) && cell.background == region.background &&
         cell.bold == (region.textColour >= 8);
}
// No colours: each colour as its look, coloured backgrounds in reverse.
bool NoColours(const PaneCell& cell, const RegionRow& region) {
  const MonochromeLook look = MonochromeLookOf(region.textColour, region.background);
  return cell.text == -1 && cell.background == -1 && cell.bold == look.bold &&
         cell.underline == look.underline && cell.reverse == look.reverse;
}

class RegionColoursTest : public DemoTest, public ::testing::WithParamInterface<TerminalType> {
 protected:
  /// Goes through the screens and checks every region's text as `shows` says.
  void ExpectEveryRegion(bool (*shows)(const PaneCell& cell, const RegionRow& region));
};

TEST_P(RegionColoursTest, EveryRegionShowsItsTextInItsColours) {
  StartDemo({{"TERM", GetParam().term}});
  ExpectEveryRegion(GetParam().shows);
  // Drawn on the normal screen, so that what is left at the end stays visible.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
}

// NO_COLOR set and not empty: shown as on a terminal without colours, whatever it has.
TEST_P(RegionColoursTest, NoColorShowsEveryRegionWithoutColour) {
  StartDemo({{"TERM", GetParam().term}, {"NO_COLOR", "1"}});
  ExpectEveryRegion(NoColours);
}

void RegionColoursTest::ExpectEveryRegion(bool (*shows)(const PaneCell&, const RegionRow&)) {
  for (const Screen& screen : kScreens) {
    if (*screen.key != '\0') tmux.SendKeys({screen.key});
    for (const RegionRow& region : screen.rows) {
      ASSERT_TRUE(tmux.WaitForRow(region.row, region.text));
      const std::vector<PaneCell> cells = tmux.Cells()[static_cast<std::size_t>(region.row - 1)];
      const std::string text = region.text;
      for (std::size_t i = 0; i < text.size(); ++i) {
        const PaneCell& cell = cells.at(i);
        EXPECT_TRUE(shows(cell, region))
            << region.text << ", column " << i + 1 << ": text " << cell.text << ", background "
            << cell.background << (cell.bold ? ", bold" : "")
            << (cell.underline ? ", underlined" : "") << (cell.reverse ? ", reverse" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, RegionColoursTest,
                         ::testing::Values(TerminalType{"xterm-256color", SixteenColours},
                                           TerminalType{"xterm", EightColours},
                                           TerminalType{"vt100", NoColours}),
                         [](const auto& test) {
                           std::string name = test.param.term;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
