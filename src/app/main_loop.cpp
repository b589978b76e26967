#include "app/main_loop.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "app/input_bounds.h"
#include "console/regions.h"
#include "engine/compute.h"
#include "help/introduction.h"
#include "panels/parameter_panel.h"
#include "panels/prompts.h"
#include "panels/results_panel.h"

namespace {

constexpr double kDistanceStep = 1.005;  // keys 1 to 6
constexpr double kHeightStep = 1.003;    // keys 7, 8, 9, 0
constexpr double kFrequencyStep = 1.01;  // keys [ and ]

constexpr const char* kKeyHelp23 =
    " Vary D1 with keys 1,2    D2 with 3,4    D3 with 5,6    1st Height with 7,8";
constexpr const char* kKeyHelp24 = " Vary 2nd Height with 9,0           Vary Frequency with [,] ";
constexpr const char* kKeyHelp25 =
    " Hit keys A..J to change data.   S(tart again),   Q(uit program) ....  ";

// A step result is stored as computed and bounded by the next pass. Only a product
// that would leave the range of a double is held at the largest finite value, so that
// a key held down for long never turns a distance or a frequency into infinity.
double Stepped(double value, double factor, bool up) {
  const double result = up ? value * factor : value / factor;
  return std::isinf(result) ? std::copysign(DBL_MAX, result) : result;
}

/// What the results loop does with a key: a step key scales one value by its factor; any
/// other key runs its procedure. S leaves the results loop for the introduction.
struct KeyAction {
  char key;
  double CalculatorState::*stepped = nullptr;
  double factor = 1;
  bool multiplies = true;
  void (*procedure)(CalculatorState&, Console&) = nullptr;
  bool staysInResults = true;
};

constexpr KeyAction Divides(char key, double CalculatorState::*value, double factor) {
  return {key, value, factor, false};
}
constexpr KeyAction Multiplies(char key, double CalculatorState::*value, double factor) {
  return {key, value, factor, true};
}
constexpr KeyAction Runs(char key, void (*procedure)(CalculatorState&, Console&),
                         bool staysInResults = true) {
  return {key, nullptr, 1, true, procedure, staysInResults};
}

void Nothing(CalculatorState&, Console&) {}
void Quit(CalculatorState&, Console& console) {
  QUITPROGRAM(console);
}

using S = CalculatorState;

// Every key the results loop accepts, and what it does.
constexpr std::array<KeyAction, 24> kKeyActions{{
    Divides('1', &S::D1, kDistanceStep),
    Multiplies('2', &S::D1, kDistanceStep),
    Divides('3', &S::D2, kDistanceStep),
    Multiplies('4', &S::D2, kDistanceStep),
    Divides('5', &S::D3, kDistanceStep),
    Multiplies('6', &S::D3, kDistanceStep),
    Divides('7', &S::H1, kHeightStep),
    Multiplies('8', &S::H1, kHeightStep),
    Divides('9', &S::H2, kHeightStep),
    Multiplies('0', &S::H2, kHeightStep),
    Divides('[', &S::F, kFrequencyStep),
    Multiplies(']', &S::F, kFrequencyStep),
    Runs('A', ENTERPATH1),
    Runs('B', ENTERPATH2),
    Runs('C', ENTERPATH3),
    Runs('D', ENTERHEIGHT1),
    Runs('E', ENTERHEIGHT2),
    Runs('F', ENTERFREQUENCY),
    Runs('G', ENTERTXGAIN),
    Runs('H', ENTERRXGAIN),
    Runs('I', Nothing),  // one more pass with the same values
    Runs('J', ENTERWATTS),
    Runs('S', Nothing, false),
    Runs('Q', Quit),
}};

void Apply(const KeyAction& action, CalculatorState& state, Console& console) {
  if (action.stepped) {
    double& value = state.*action.stepped;
    value = Stepped(value, action.factor, action.multiplies);
  } else {
    action.procedure(state, console);
  }
}

// The keys of the table, which are all that the results loop accepts.
constexpr auto kAcceptedKeys = [] {
  std::array<char, kKeyActions.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kKeyActions[i].key;
  return keys;
}();

// Draws both panels and asks for the nine values in the order of the panel's letters.
void FullEntry(CalculatorState& state, Console& console) {
  INPUTSCREEN(console);
  OUTPUTSCREEN(console);
  ENTERPATH1(state, console);
  ENTERPATH2(state, console);
  ENTERPATH3(state, console);
  ENTERHEIGHT1(state, console);
  ENTERHEIGHT2(state, console);
  ENTERFREQUENCY(state, console);
  ENTERTXGAIN(state, console);
  ENTERRXGAIN(state, console);
  ENTERWATTS(state, console);
}

// Bounds the six path values and rewrites them, recomputes everything and rewrites
// every result, then shows the key help. The bounded values are stored back, so they
// are what the next step key scales.
void ResultsPass(CalculatorState& state, Console& console) {
  W3(console);
  state.D1 = bounds::SlantDistance(state.D1);
  WriteParameterField(console, Parameter::D1, state.D1);
  state.D2 = bounds::SlantDistance(state.D2);
  WriteParameterField(console, Parameter::D2, state.D2);
  state.D3 = bounds::SlantDistance(state.D3);
  WriteParameterField(console, Parameter::D3, state.D3);
  state.H1 = bounds::Height(state.H1, state.D1);
  WriteParameterField(console, Parameter::H1, state.H1);
  state.H2 = bounds::Height(state.H2, state.D3);
  WriteParameterField(console, Parameter::H2, state.H2);
  // With both heights known, the tops are at least their height difference apart; the
  // panel shows the D2 that is used.
  const double topsDistance = bounds::TopsDistance(state.D2, state.H1, state.H2);
  if (topsDistance != state.D2) {
    state.D2 = topsDistance;
    WriteParameterField(console, Parameter::D2, state.D2);
  }
  state.F = bounds::Frequency(state.F);
  WriteParameterField(console, Parameter::F, state.F);

  COMPUTE(state);
  DISPLAYRESULTS(state, console);

  W23(console);
  console.WriteText(kKeyHelp23);
  W24(console);
  console.WriteText(kKeyHelp24);
  W25(console);
  console.WriteText(kKeyHelp25);
}

// Reads keys until one of the results loop's keys arrives; others are ignored silently.
const KeyAction& WaitForKey(CalculatorState& state, Console& console) {
  state.CHOICE = ReadKeyOf(console, {kAcceptedKeys.data(), kAcceptedKeys.size()});
  return *std::ranges::find(kKeyActions, state.CHOICE, &KeyAction::key);
}

}  // namespace

void RunCalculator(CalculatorState& state, Console& console) {
  for (;;) {
    do {
      INTRODUCTION(state, console);
    } while (state.CHOICE != 'E');

    FullEntry(state, console);
    for (;;) {
      ResultsPass(state, console);
      const KeyAction& action = WaitForKey(state, console);
      Apply(action, state, console);
      if (!action.staysInResults) break;
    }
  }
}
