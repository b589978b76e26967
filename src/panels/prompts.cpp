#include "panels/prompts.h"

#include <array>
#include <cstddef>
#include <optional>

#include "console/regions.h"
#include "model/input_bounds.h"
#include "panels/number_reader.h"
#include "panels/parameter_panel.h"
#include "text/kept_spellings.h"

namespace {

/// What one prompt shows.
struct Prompt {
  const char* hint23;  ///< first hint line, row 23 (empty: row left blank)
  const char* hint24;  ///< second hint line, row 24
  const char* prompt;  ///< row 25; what is typed is echoed after its trailing blanks
};

// The hint texts shared by two prompts each.
constexpr const char* kDistanceHint23 = "3 miles = 5 Km approx.   28 miles = 45 Km.";
constexpr const char* kDistanceHint24 =
    " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.     80 Km  =  50 miles aprox.";
static_assert(kept::Carries(kDistanceHint24, kept::kAprox));
constexpr const char* kHeightHint23 =
    " Height must be less than either D1 or D2.   1m = 3.28 feet.   1 foot = 0.305m.";
constexpr const char* kHeightHint24 =
    " Height is that above a straight line between Tx and Rx antennas.";

constexpr Prompt kPath1{" Slant distance cannot be less than height.    50 miles = 80 Km approx.",
                        " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.    15 miles = 24 Km approx.",
                        " Enter slant distance from Tx to top of 1st obstruction, Km ....  "};
constexpr Prompt kPath2{kDistanceHint23, kDistanceHint24,
                        " Enter slant distance between tops of the two obstructions, Km ....  "};
constexpr Prompt kPath3{kDistanceHint23, kDistanceHint24,
                        " Enter slant distance from top of 2nd obstruction to Rx, Km ....   "};
constexpr Prompt kHeight1{kHeightHint23, kHeightHint24,
                          " Enter height of 1st obstruction, metres ....   "};
constexpr Prompt kHeight2{kHeightHint23, kHeightHint24,
                          " Enter height of 2nd obstruction, metres ....   "};
constexpr Prompt kFrequency{"", "", " Enter frequency, megahertz ....   "};
constexpr Prompt kTxGain{
    " Antenna power gain is relative to an isotrope.     For a small loop enter 1.5",
    " Enter 1 for zero gain.     For an array of n dipoles enter 1.6n",
    " Enter numerical power gain of the transmitting antenna ....   "};
constexpr Prompt kRxGain{
    " Antenna power gain is relative to an isotrope.  For a short vertical enter 3.",
    " Enter 1 for zero gain.       For a 1-wavelength loop enter 2.",
    " Enter numerical power gain of the receiving antenna ....  "};
constexpr Prompt kPower{"", "", " Enter transmitter output power into antenna, watts ....   "};

// In the order of InputField.
constexpr std::array<Prompt, kInputFieldCount> kPrompts{
    kPath1, kPath2, kPath3, kHeight1, kHeight2, kFrequency, kTxGain, kRxGain, kPower};

// The dialogue of every prompt. The prompt row is cleared once: after a run that is
// not a number, the Enter that ended its line has already blanked the row, and the
// prompt is written again from its first column.
// The number is stored, corrected against the values entered before it (a height against
// its slant distance) and shown corrected.
void Ask(const Prompt& prompt, InputField field, PathInputs& inputs, Console& console) {
  SelectFirstHintRow(console);
  console.WriteText(prompt.hint23);
  SelectSecondHintRow(console);
  console.WriteText(prompt.hint24);
  SelectPromptRow(console);
  std::optional<double> typed;
  do {
    console.WriteText(prompt.prompt);
    typed = ReadNumber(console);
  } while (!typed);

  double& value = inputs.*MemberOf(field);
  value = *typed;
  bounds::BoundEntered(inputs, field);
  WriteParameterField(console, field, value);
}

}  // namespace

void AskFor(InputField field, PathInputs& inputs, Console& console) {
  Ask(kPrompts[static_cast<std::size_t>(field)], field, inputs, console);
}
