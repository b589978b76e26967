// Without colours the calculator's screens keep apart what their colours keep apart:
// within each part of a screen, texts of different colours look different (normal, bold,
// underlined, reverse), as a terminal without colours shows them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "console/console.h"
#include "console/monochrome.h"
#include "console/program_end.h"
#include "console/regions.h"
#include "model/session.h"
#include "support/scripted_keyboard.h"

namespace {

/// The screen the calculator shows when the script runs out.
ScreenModel ScreenAfter(const std::function<void(ScriptedKeyboard&)>& script) {
  ScriptedKeyboard keys;
  script(keys);
  Console console(keys);
  CalculatorSession session;
  try {
    RunCalculator(session, console);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd&) {
  }
  return console.Screen();
}

void EnterWorkedExample(ScriptedKeyboard& keys) {
  keys.Type("E");
  for (const char* value : {"10", "5", "10", "200", "150", "100", "1", "1", "100"})
    keys.Line(value);
}

std::string Describe(const MonochromeLook& look) {
  std::string text = look.bold ? "bold" : "normal";
  if (look.underline) text += " underlined";
  if (look.reverse) text += " reverse";
  return text;
}

/// Rows from `top` to `bottom` that are read together.
struct Part {
  const char* name;
  int top, bottom;
};

/// Every two colours (text, background) of the printed characters in the part look
/// different without colours.
void ExpectColoursApart(const ScreenModel& screen, const Part& part) {
  std::map<std::pair<int, int>, std::string> seen;  // colours -> the first text in them
  for (int row = part.top; row <= part.bottom; ++row) {
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      const Cell& cell = screen.CellAt(column, row);
      if (cell.character == ' ') continue;
      seen.try_emplace({cell.text, cell.background},
                       screen.RowText(row).substr(static_cast<std::size_t>(column - 1), 12));
    }
  }
  ASSERT_FALSE(seen.empty()) << part.name;
  for (auto a = seen.begin(); a != seen.end(); ++a) {
    for (auto b = std::next(a); b != seen.end(); ++b) {
      const MonochromeLook lookA = MonochromeLookOf(a->first.first, a->first.second);
      const MonochromeLook lookB = MonochromeLookOf(b->first.first, b->first.second);
      EXPECT_NE(lookA, lookB) << part.name << ": \"" << a->second << "\" and \"" << b->second
                              << "\" are both " << Describe(lookA);
    }
  }
}

TEST(MonochromeScreens, TheIntroductionsHeadingStandsApartFromItsText) {
  const ScreenModel screen = ScreenAfter([](ScriptedKeyboard&) {});
  ASSERT_EQ(screen.CellAt(6, 3).text, colour::kLightGreen) << "the heading";
  ASSERT_EQ(screen.CellAt(2, 6).text, colour::kLightCyan) << "the text";
  ExpectColoursApart(screen, {"the introduction below its title line", 2, 24});
}

TEST(MonochromeScreens, ThePanelsKeepLabelsValuesAndTheEffectivenessLineApart) {
  const ScreenModel screen = ScreenAfter(EnterWorkedExample);
  ASSERT_EQ(screen.CellAt(42, 1).text, colour::kLightGreen) << "a parameter value";
  ASSERT_EQ(screen.CellAt(44, 8).text, colour::kYellow) << "a result";
  ASSERT_EQ(screen.CellAt(2, 20).text, colour::kLightMagenta) << "the effectiveness line";
  ExpectColoursApart(screen, {"the parameter panel", 1, 6});
  ExpectColoursApart(screen, {"the results panel", 7, 22});
}

}  // namespace
