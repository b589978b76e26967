#include "app/main_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "console/program_end.h"
#include "console/regions.h"
#include "engine/compute.h"
#include "help/introduction.h"
#include "model/input_bounds.h"
#include "numeric/math.h"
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
  return numeric::HeldFinite(result);
}

/// What a key of the results loop leads to next.
enum class Reaction {
  Recompute,   ///< another results pass with the values as they now are
  StartAgain,  ///< back to the introduction and a complete new entry
  Quit,        ///< leave the calculator
};

/// What the results loop does with a key: a step key scales one value by its factor; a
/// letter runs its prompt; every key gives the reaction that follows it.
struct KeyAction {
  char key;
  double PathInputs::*stepped = nullptr;
  double factor = 1;
  bool multiplies = true;
  bool asks = false;
  InputField asked = InputField::D1;
  Reaction reaction = Reaction::Recompute;
};

constexpr KeyAction Divides(char key, double PathInputs::*value, double factor) {
  return {key, value, factor, false};
}
constexpr KeyAction Multiplies(char key, double PathInputs::*value, double factor) {
  return {key, value, factor, true};
}
constexpr KeyAction Asks(char key, InputField field) {
  return {key, nullptr, 1, true, true, field};
}
constexpr KeyAction Gives(char key, Reaction reaction) {
  return {key, nullptr, 1, true, false, InputField::D1, reaction};
}

using Path = PathInputs;

// Every key the results loop accepts, and what it does.
constexpr std::array<KeyAction, 24> kKeyActions{{
    Divides('1', &Path::d1Km, kDistanceStep),
    Multiplies('2', &Path::d1Km, kDistanceStep),
    Divides('3', &Path::d2Km, kDistanceStep),
    Multiplies('4', &Path::d2Km, kDistanceStep),
    Divides('5', &Path::d3Km, kDistanceStep),
    Multiplies('6', &Path::d3Km, kDistanceStep),
    Divides('7', &Path::h1Metres, kHeightStep),
    Multiplies('8', &Path::h1Metres, kHeightStep),
    Divides('9', &Path::h2Metres, kHeightStep),
    Multiplies('0', &Path::h2Metres, kHeightStep),
    Divides('[', &Path::frequencyMhz, kFrequencyStep),
    Multiplies(']', &Path::frequencyMhz, kFrequencyStep),
    Asks('A', InputField::D1),
    Asks('B', InputField::D2),
    Asks('C', InputField::D3),
    Asks('D', InputField::H1),
    Asks('E', InputField::H2),
    Asks('F', InputField::Frequency),
    Asks('G', InputField::TxGain),
    Asks('H', InputField::RxGain),
    Gives('I', Reaction::Recompute),  // one more pass with the same values
    Asks('J', InputField::Power),
    Gives('S', Reaction::StartAgain),
    Gives('Q', Reaction::Quit),
}};

Reaction Apply(const KeyAction& action, PathInputs& inputs, Console& console) {
  if (action.stepped) {
    double& value = inputs.*action.stepped;
    value = Stepped(value, action.factor, action.multiplies);
  } else if (action.asks) {
    AskFor(action.asked, inputs, console);
  }
  return action.reaction;
}

// The keys of the table, which are all that the results loop accepts.
constexpr auto kAcceptedKeys = [] {
  std::array<char, kKeyActions.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kKeyActions[i].key;
  return keys;
}();

// Draws both panels and asks for the nine values in the order of the panel's letters,
// which is that of InputField.
void FullEntry(PathInputs& inputs, Console& console) {
  DrawParameterPanel(console);
  DrawResultsPanel(console);
  for (int field = 0; field < kInputFieldCount; ++field)
    AskFor(static_cast<InputField>(field), inputs, console);
}

// Whether a key is already waiting that leads straight to the next results pass (a step
// key, or I), with no screen of its own in between.
bool NextPassFollowsAtOnce(Console& console) {
  const std::optional<char> key = console.WaitingKey();
  if (!key) return false;
  const auto action = std::ranges::find(kKeyActions, UpperCase(*key), &KeyAction::key);
  return action != kKeyActions.end() && !action->asks && action->reaction == Reaction::Recompute;
}

// Bounds the path and rewrites its six path values, recomputes everything and rewrites
// every result, then shows the key help. The bounded values are stored back, so they
// are what the next step key scales; the panel shows the D2 that is used.
//
// When the next pass follows at once and every figure stays within its place, the next
// pass writes over every cell that this one would write, before anything is shown: this
// one is then not drawn, so that a backlog of step keys costs a computation each and
// is drawn once, on the screen it would have left.
void ResultsPass(CalculatorSession& session, Console& console) {
  PathInputs& inputs = session.inputs;
  bounds::Bound(inputs);
  session.results = Compute(inputs);
  if (NextPassFollowsAtOnce(console) && PathValuesStayInTheirFields(inputs) &&
      ResultsStayInTheirPlaces(session.results)) {
    return;
  }

  SelectParameterPanel(console);
  WriteParameterField(console, InputField::D1, inputs.d1Km);
  WriteParameterField(console, InputField::D2, inputs.d2Km);
  WriteParameterField(console, InputField::D3, inputs.d3Km);
  WriteParameterField(console, InputField::H1, inputs.h1Metres);
  WriteParameterField(console, InputField::H2, inputs.h2Metres);
  WriteParameterField(console, InputField::Frequency, inputs.frequencyMhz);
  WriteResults(session.results, console);

  SelectFirstHintRow(console);
  console.WriteText(kKeyHelp23);
  SelectSecondHintRow(console);
  console.WriteText(kKeyHelp24);
  SelectPromptRow(console);
  console.WriteText(kKeyHelp25);
}

// Reads keys until one of the results loop's keys arrives; others are ignored silently.
const KeyAction& WaitForKey(Console& console) {
  const char key = ReadKeyOf(console, {kAcceptedKeys.data(), kAcceptedKeys.size()});
  return *std::ranges::find(kKeyActions, key, &KeyAction::key);
}

// The introduction and the notes until the user chooses to enter data or to quit.
bool WantsToEnterData(Console& console) {
  for (;;) {
    switch (ShowIntroduction(console)) {
      case HelpChoice::EnterData:
        return true;
      case HelpChoice::Quit:
        return false;
      case HelpChoice::BeginAgain:
        break;
    }
  }
}

// Full entry, then results passes until a key leads elsewhere.
Reaction RunResults(CalculatorSession& session, Console& console) {
  FullEntry(session.inputs, console);
  for (;;) {
    ResultsPass(session, console);
    const Reaction next = Apply(WaitForKey(console), session.inputs, console);
    if (next != Reaction::Recompute) return next;
  }
}

}  // namespace

int RunCalculator(CalculatorSession& session, Console& console) {
  while (WantsToEnterData(console) && RunResults(session, console) == Reaction::StartAgain) {
  }
  LeaveBlankScreen(console);
  return kExitQuit;
}
