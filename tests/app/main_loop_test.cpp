#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "console/regions.h"
#include "model/session.h"
#include "support/scripted_keyboard.h"
#include "support/worked_example_screen.h"

namespace {

using Values = std::initializer_list<const char*>;

// The worked example: 10, 5, 10 km; 200, 150 m; 100 MHz; gains 1; 100 W.
const Values kWorkedExample = {"10", "5", "10", "200", "150", "100", "1", "1", "100"};

/// What a scripted session left behind.
struct Session {
  ScreenModel screen;
  CalculatorSession state;
  int waits = 0;              ///< how many times the calculator waited for a key
  std::optional<int> status;  ///< the exit status, when the program ended itself

  std::string Row(int row) const { return screen.RowText(row); }
  /// `width` columns of a row from `column`.
  std::string Text(int row, int column, int width) const {
    return Row(row).substr(column - 1, width);
  }
};

/// From the introduction straight to data entry, with the nine values typed.
ScriptedKeyboard& Enter(ScriptedKeyboard& keys, Values values = kWorkedExample) {
  keys.Type("E");
  for (const char* value : values) keys.Line(value);
  return keys;
}

/// Runs the calculator on the keys that `script` lays down, until they run out.
Session RunSession(const std::function<void(ScriptedKeyboard&)>& script) {
  ScriptedKeyboard keys;
  script(keys);
  Console console(keys);
  Session session;
  try {
    session.status = RunCalculator(session.state, console);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd& end) {
    session.status = end.status;
  }
  session.screen = console.Screen();
  session.waits = keys.Waits();
  return session;
}

TEST(MainLoop, ResultsPassShowsTheWorkedExampleAndWaitsWithTheKeyHelp) {
  const Session s = RunSession([](ScriptedKeyboard& keys) { Enter(keys); });
  EXPECT_EQ(s.status, std::nullopt);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(s.screen.RowTextTrimmed(row), WorkedExampleRow(row)) << "row " << row;
  // The key help line's two trailing blanks are written too: the cursor waits after them.
  EXPECT_EQ(s.screen.ScreenCursor(), (Position{72, 25}));
  EXPECT_EQ(s.screen.CellAt(1, 23).background, colour::kBlue);
  EXPECT_EQ(s.screen.CellAt(1, 24).text, colour::kLightGray);
  EXPECT_EQ(s.screen.CellAt(1, 25).background, colour::kRed);
  EXPECT_EQ(s.screen.CellAt(2, 25).text, colour::kLightGreen);
}

// Each step key scales its value by its factor, and the next pass shows it.
TEST(MainLoop, StepKeysScaleTheirValue) {
  struct Case {
    char key;
    double PathInputs::*value;
    double expected;
    int row;
    const char* shown;
  } cases[] = {
      {'1', &PathInputs::d1Km, 10 / 1.005, 1, "    9.950"},
      {'2', &PathInputs::d1Km, 10 * 1.005, 1, "   10.050"},
      {'3', &PathInputs::d2Km, 5 / 1.005, 2, "    4.975"},
      {'4', &PathInputs::d2Km, 5 * 1.005, 2, "    5.025"},
      {'5', &PathInputs::d3Km, 10 / 1.005, 3, "    9.950"},
      {'6', &PathInputs::d3Km, 10 * 1.005, 3, "   10.050"},
      {'7', &PathInputs::h1Metres, 200 / 1.003, 4, "    199.4"},
      {'8', &PathInputs::h1Metres, 200 * 1.003, 4, "    200.6"},
      {'9', &PathInputs::h2Metres, 150 / 1.003, 5, "    149.6"},
      {'0', &PathInputs::h2Metres, 150 * 1.003, 5, "    150.5"},  // 150.45: half up
      {'[', &PathInputs::frequencyMhz, 100 / 1.01, 6, "    99.01"},
      {']', &PathInputs::frequencyMhz, 100 * 1.01, 6, "   101.00"},
  };
  const Session plain = RunSession([](ScriptedKeyboard& keys) { Enter(keys); });
  for (const Case& c : cases) {
    const Session s =
        RunSession([&](ScriptedKeyboard& keys) { Enter(keys).Type(std::string(1, c.key)); });
    EXPECT_DOUBLE_EQ(s.state.inputs.*c.value, c.expected) << "key " << c.key;
    EXPECT_EQ(s.Text(c.row, 34, 9), c.shown) << "key " << c.key;
    EXPECT_EQ(s.waits, plain.waits + 1) << "key " << c.key;  // back at the key wait
  }
}

// Letters A to H and J enter their value again, each through its own prompt.
TEST(MainLoop, LetterKeysEnterTheirValueAgain) {
  struct Case {
    char key;
    double PathInputs::*value;
    int row, column, width;
    const char* shown;
  } cases[] = {
      {'A', &PathInputs::d1Km, 1, 34, 9, "   12.000"},
      {'b', &PathInputs::d2Km, 2, 34, 9, "   12.000"},
      {'C', &PathInputs::d3Km, 3, 34, 9, "   12.000"},
      {'D', &PathInputs::h1Metres, 4, 34, 9, "     12.0"},
      {'E', &PathInputs::h2Metres, 5, 34, 9, "     12.0"},
      {'F', &PathInputs::frequencyMhz, 6, 34, 9, "    12.00"},
      {'G', &PathInputs::txGain, 1, 72, 7, "   12.0"},
      {'H', &PathInputs::rxGain, 2, 72, 7, "   12.0"},
      {'J', &PathInputs::powerWatts, 3, 72, 7, "  12.00"},
  };
  for (const Case& c : cases) {
    const Session s = RunSession(
        [&](ScriptedKeyboard& keys) { Enter(keys).Type(std::string(1, c.key)).Line("12"); });
    EXPECT_EQ(s.state.inputs.*c.value, 12) << "key " << c.key;
    EXPECT_EQ(s.Text(c.row, c.column, c.width), c.shown) << "key " << c.key;
    // Another results pass followed, and it waits with its key help.
    EXPECT_EQ(s.screen.ScreenCursor(), (Position{72, 25})) << "key " << c.key;
  }
}

TEST(MainLoop, IGivesOneMorePassWithNoChange) {
  const Session once = RunSession([](ScriptedKeyboard& keys) { Enter(keys); });
  const Session twice = RunSession([](ScriptedKeyboard& keys) { Enter(keys).Type("Ii"); });
  EXPECT_EQ(twice.screen, once.screen);
  EXPECT_EQ(twice.waits, once.waits + 2);
  EXPECT_EQ(twice.state.results.overallLossDb, once.state.results.overallLossDb);
}

TEST(MainLoop, RefusedKeysLeaveTheScreenAndTheValuesAsTheyWere) {
  const Session plain = RunSession([](ScriptedKeyboard& keys) { Enter(keys); });
  const Session refused = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys).Type("KPRTZkz {}\x1b\r").Press(SpecialKey::Down).Press(SpecialKey::End);
  });
  EXPECT_EQ(refused.screen, plain.screen);
  // Every key was read at the key wait; a scan code follows its zero without a wait.
  EXPECT_EQ(refused.waits, plain.waits + 12 + 2);
  EXPECT_EQ(refused.state.inputs.d1Km, plain.state.inputs.d1Km);
}

TEST(MainLoop, QuitInEitherCaseEndsWithStatusZeroOnABlankScreen) {
  for (const char* quit : {"Q", "q"}) {
    const Session s = RunSession([&](ScriptedKeyboard& keys) { Enter(keys).Type(quit); });
    EXPECT_EQ(s.status, 0);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(s.screen.RowTextTrimmed(row), "") << row;
      EXPECT_EQ(s.screen.CellAt(80, row).background, colour::kBlack) << row;
    }
    EXPECT_EQ(s.screen.ScreenCursor(), (Position{1, 1}));
  }
}

// A key without a character reaches the key wait as 0, then as its scan code, which
// acts as the key of that character when the results loop accepts it.
TEST(MainLoop, ScanCodesActAsTheirCharacters) {
  const Session s = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys).Press(SpecialKey::Up).Line("3");  // 72 is 'H': enter GR again
    keys.Press(SpecialKey::PageDown);             // 81 is 'Q'
  });
  EXPECT_EQ(s.state.inputs.rxGain, 3);
  EXPECT_EQ(s.status, 0);
}

TEST(MainLoop, StartAgainAsksForEveryValueWithNothingLeftOver) {
  const Session restarted =
      RunSession([](ScriptedKeyboard& keys) { Enter(keys).Type("sE").Line("1"); });
  // The introduction ran again; both panels show their labels and only the new D1.
  EXPECT_EQ(restarted.Text(1, 34, 9), "    1.000");
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(restarted.Text(row, 34, 9), "         ") << row;
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(restarted.Text(row, 72, 7), "       ") << row;
  EXPECT_EQ(restarted.Text(8, 37, 8), "        ");
  EXPECT_EQ(restarted.Text(17, 47, 10), "nano-watts");

  const Values other = {"1", "7", "3", "-20", "80", "450", "2", "5", "10"};
  const Session again =
      RunSession([&](ScriptedKeyboard& keys) { Enter(Enter(keys).Type("S"), other); });
  const Session fresh = RunSession([&](ScriptedKeyboard& keys) { Enter(keys, other); });
  EXPECT_EQ(again.screen, fresh.screen);
}

// The bounds of each pass apply to stepped values before they are shown or used.
TEST(MainLoop, BoundsHoldAfterStepping) {
  const Session least = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys, {"0", "5", "10", "5", "150", "100", "1", "1", "100"}).Type("1");
  });
  EXPECT_EQ(least.state.inputs.d1Km, 0.001);
  EXPECT_EQ(least.Text(1, 34, 9), "    0.001");
  EXPECT_DOUBLE_EQ(least.state.inputs.h1Metres, 0.999999);  // just under 1 m over 0.001 km

  const Values atCeiling = {"2", "5", "2", "5000", "5000", "100", "1", "1", "100"};
  const Session raised =
      RunSession([&](ScriptedKeyboard& keys) { Enter(keys, atCeiling).Type("8"); });
  EXPECT_DOUBLE_EQ(raised.state.inputs.h1Metres, 1999.998);
  EXPECT_EQ(raised.Text(4, 34, 9), "   2000.0");

  // H1 follows D1 down; H2 is bounded by D3 alone.
  const Session shorter =
      RunSession([&](ScriptedKeyboard& keys) { Enter(keys, atCeiling).Type("1"); });
  EXPECT_DOUBLE_EQ(shorter.state.inputs.h1Metres, 999.999 * (2 / 1.005));
  EXPECT_DOUBLE_EQ(shorter.state.inputs.h2Metres, 1999.998);
}

TEST(MainLoop, ANegativeHeightIsScaledKeepingItsSign) {
  const Session s = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys, {"10", "5", "10", "-50", "150", "100", "1", "1", "100"}).Type("8");
  });
  EXPECT_DOUBLE_EQ(s.state.inputs.h1Metres, -50 * 1.003);
  EXPECT_EQ(s.Text(4, 34, 9), "    -50.2");
}

TEST(MainLoop, TopsDistanceIsRaisedToTheHeightDifferenceAndShown) {
  const Session s = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys, {"10", "0.001", "10", "500", "-400", "100", "1", "1", "100"});
  });
  EXPECT_DOUBLE_EQ(s.state.inputs.d2Km, 900 / 999.999);
  EXPECT_EQ(s.Text(2, 34, 9), "    0.900");
  for (double value :
       {s.state.results.span2Km, s.state.results.diffraction1Db, s.state.results.diffraction2Db,
        s.state.results.overallLossDb, s.state.results.bendingAngle1Degrees})
    EXPECT_TRUE(std::isfinite(value));
}

TEST(MainLoop, AStepKeyHeldDownNeverMakesAValueInfinite) {
  const Session s = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys, {"1.79e308", "5", "10", "200", "150", "1.79e308", "1", "1", "100"}).Type("2]");
  });
  EXPECT_EQ(s.state.inputs.d1Km, DBL_MAX);
  EXPECT_EQ(s.state.inputs.frequencyMhz, DBL_MAX);
}

// Round numbers put the 2nd top exactly on the line from the 1st top to the receiver:
// the screen calls it effective, with a margin of 0.000, never -0.000.
TEST(MainLoop, ATopExactlyOnItsLineIsEffectiveWithAMarginOfZero) {
  const Session s = RunSession([](ScriptedKeyboard& keys) {
    Enter(keys, {"10", "5", "10", "300", "200", "100", "1", "1", "100"});
  });
  EXPECT_EQ(s.screen.RowTextTrimmed(20), " Both obstructions are effective.");
  EXPECT_EQ(s.screen.RowTextTrimmed(21), "   166.678     0.000");
}

// A keyboard that shows what the calculator drew at each wait (the D1 field), and that
// can keep the calculator from seeing the keys that are already waiting.
class WatchingKeyboard : public ScriptedKeyboard {
 public:
  explicit WatchingKeyboard(bool showsWaitingKeys) : showsWaitingKeys_(showsWaitingKeys) {}
  std::optional<KeyEvent> WaitingKey() override {
    return showsWaitingKeys_ ? ScriptedKeyboard::WaitingKey() : std::nullopt;
  }
  KeyEvent NextKey(const ScreenModel& screen) override {
    d1Shown.push_back(screen.RowText(1).substr(33, 9));
    return ScriptedKeyboard::NextKey(screen);
  }
  std::vector<std::string> d1Shown;  ///< the D1 field at each wait, oldest first

 private:
  bool showsWaitingKeys_;
};

/// Runs the calculator on the console until its keyboard runs out of keys.
CalculatorSession RunOn(Console& console) {
  CalculatorSession state;
  try {
    RunCalculator(state, console);
  } catch (const ScriptEnded&) {
  }
  return state;
}

// Step keys already waiting are applied one after the other, each with the bounds of its
// pass, and the screen is drawn after the last: the wait for the second key still shows
// the D1 of before the first.
TEST(MainLoopBacklog, StepKeysAlreadyWaitingAreDrawnOnceAfterTheLast) {
  WatchingKeyboard keys(true);
  Enter(keys).Type("222");
  Console console(keys);
  RunOn(console);
  const std::vector<std::string> last(keys.d1Shown.end() - 4, keys.d1Shown.end());
  EXPECT_EQ(last, (std::vector<std::string>{"   10.000", "   10.000", "   10.000", "   10.151"}));
}

// A waiting key that does not lead straight to the next pass (a refused key, a letter
// that asks, Q) finds the pass drawn, as it would be shown while the program waits.
TEST(MainLoopBacklog, APassBeforeAnyOtherKeyIsDrawn) {
  for (const char* next : {"K", "A", "Q", "S"}) {
    WatchingKeyboard keys(true);
    Enter(keys).Type("2").Type(next);
    Console console(keys);
    RunOn(console);
    WatchingKeyboard oneByOne(false);
    Enter(oneByOne).Type("2").Type(next);
    Console reference(oneByOne);
    RunOn(reference);
    EXPECT_EQ(keys.d1Shown, oneByOne.d1Shown) << next;
    EXPECT_EQ(console.Screen(), reference.Screen()) << next;
  }
}

// Whatever the keys and the path, a backlog ends on the very screen that the same keys
// drawn one by one leave: wide values that run past their fields, both tops ineffective
// (two rows of messages), results across their unit ranges, values near the bounds.
TEST(MainLoopBacklog, ABacklogLeavesTheScreenThatKeysOneByOneLeave) {
  const std::vector<std::vector<const char*>> paths = {
      {"10", "5", "10", "200", "150", "100", "1", "1", "100"},
      {"123456.5", "5", "10", "200", "150", "100", "1", "1", "100"},
      {"9990", "0.002", "9.99", "-9000", "150", "99999", "1", "1", "100"},
      {"10", "5", "10", "-50", "-40", "100", "1", "1", "100"},
      {"10", "5", "10", "20", "25", "3000", "1", "1", "1e-6"},
      {"0.001", "0.001", "0.001", "0.9", "-0.9", "0.01", "0.1", "0.1", "1e9"},
      {"2", "1", "2", "1999", "1999", "1e6", "3", "2", "1"},
  };
  constexpr std::string_view kStepKeys = "1234567890[]I";
  std::mt19937 random(19);
  for (const std::vector<const char*>& path : paths) {
    std::string steps;
    while (steps.size() < 1500) {
      // Runs of one key, as a key held down gives, and single keys between them.
      const char key = kStepKeys[random() % kStepKeys.size()];
      steps.append(1 + random() % 40, key);
    }
    WatchingKeyboard backlog(true), oneByOne(false);
    for (WatchingKeyboard* keys : {&backlog, &oneByOne}) {
      keys->Type("E");
      for (const char* value : path) keys->Line(value);
      keys->Type(steps);
    }
    Console backlogConsole(backlog), oneByOneConsole(oneByOne);
    const CalculatorSession backlogState = RunOn(backlogConsole);
    const CalculatorSession oneByOneState = RunOn(oneByOneConsole);
    EXPECT_EQ(backlogConsole.Screen(), oneByOneConsole.Screen()) << path[0] << " " << path[3];
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(backlogConsole.Screen().RowText(row), oneByOneConsole.Screen().RowText(row))
          << path[0] << " " << path[3] << ", row " << row;
    EXPECT_EQ(backlog.d1Shown.back(), oneByOne.d1Shown.back());
    EXPECT_EQ(backlogState.inputs.d1Km, oneByOneState.inputs.d1Km);
    EXPECT_EQ(backlogState.inputs.h2Metres, oneByOneState.inputs.h2Metres);
    EXPECT_EQ(backlogState.inputs.frequencyMhz, oneByOneState.inputs.frequencyMhz);
  }
}

}  // namespace
