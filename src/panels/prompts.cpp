#include "panels/prompts.h"

#include <optional>

#include "console/regions.h"
#include "model/input_bounds.h"
#include "panels/number_reader.h"
#include "panels/parameter_panel.h"

namespace {

/// What one prompt shows, where its value goes, and how the value is corrected.
struct Prompt {
  const char* hint23;  ///< first hint line, row 23 (empty: row left blank)
  const char* hint24;  ///< second hint line, row 24
  const char* prompt;  ///< row 25; what is typed is echoed after its trailing blanks
  InputField value;
};

// The hint texts shared by two prompts each.
constexpr const char* kDistanceHint23 = "3 miles = 5 Km approx.   28 miles = 45 Km.";
constexpr const char* kDistanceHint24 =
    " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.     80 Km  =  50 miles aprox.";
constexpr const char* kHeightHint23 =
    " Height must be less than either D1 or D2.   1m = 3.28 feet.   1 foot = 0.305m.";
constexpr const char* kHeightHint24 =
    " Height is that above a straight line between Tx and Rx antennas.";

constexpr Prompt kPath1{" Slant distance cannot be less than height.    50 miles = 80 Km approx.",
                        " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.    15 miles = 24 Km approx.",
                        " Enter slant distance from Tx to top of 1st obstruction, Km ....  ",
                        InputField::D1};
constexpr Prompt kPath2{kDistanceHint23, kDistanceHint24,
                        " Enter slant distance between tops of the two obstructions, Km ....  ",
                        InputField::D2};
constexpr Prompt kPath3{kDistanceHint23, kDistanceHint24,
                        " Enter slant distance from top of 2nd obstruction to Rx, Km ....   ",
                        InputField::D3};
constexpr Prompt kHeight1{kHeightHint23, kHeightHint24,
                          " Enter height of 1st obstruction, metres ....   ", InputField::H1};
constexpr Prompt kHeight2{kHeightHint23, kHeightHint24,
                          " Enter height of 2nd obstruction, metres ....   ", InputField::H2};
constexpr Prompt kFrequency{"", "", " Enter frequency, megahertz ....   ", InputField::Frequency};
constexpr Prompt kTxGain{
    " Antenna power gain is relative to an isotrope.     For a small loop enter 1.5",
    " Enter 1 for zero gain.     For an array of n dipoles enter 1.6n",
    " Enter numerical power gain of the transmitting antenna ....   ", InputField::TxGain};
constexpr Prompt kRxGain{
    " Antenna power gain is relative to an isotrope.  For a short vertical enter 3.",
    " Enter 1 for zero gain.       For a 1-wavelength loop enter 2.",
    " Enter numerical power gain of the receiving antenna ....  ", InputField::RxGain};
constexpr Prompt kWatts{"", "", " Enter transmitter output power into antenna, watts ....   ",
                        InputField::Power};

// The dialogue of every prompt. The prompt row is cleared once: after a run that is
// not a number, the Enter that ended its line has already blanked the row, and the
// prompt is written again from its first column.
// The number is stored, corrected against the values entered before it (a height against
// its slant distance) and shown corrected.
void Ask(const Prompt& prompt, PathInputs& inputs, Console& console) {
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

  double& value = inputs.*MemberOf(prompt.value);
  value = *typed;
  bounds::BoundEntered(inputs, prompt.value);
  WriteParameterField(console, prompt.value, value);
}

}  // namespace

void ENTERPATH1(PathInputs& inputs, Console& console) {
  Ask(kPath1, inputs, console);
}
void ENTERPATH2(PathInputs& inputs, Console& console) {
  Ask(kPath2, inputs, console);
}
void ENTERPATH3(PathInputs& inputs, Console& console) {
  Ask(kPath3, inputs, console);
}
void ENTERHEIGHT1(PathInputs& inputs, Console& console) {
  Ask(kHeight1, inputs, console);
}
void ENTERHEIGHT2(PathInputs& inputs, Console& console) {
  Ask(kHeight2, inputs, console);
}
void ENTERFREQUENCY(PathInputs& inputs, Console& console) {
  Ask(kFrequency, inputs, console);
}
void ENTERTXGAIN(PathInputs& inputs, Console& console) {
  Ask(kTxGain, inputs, console);
}
void ENTERRXGAIN(PathInputs& inputs, Console& console) {
  Ask(kRxGain, inputs, console);
}
void ENTERWATTS(PathInputs& inputs, Console& console) {
  Ask(kWatts, inputs, console);
}
