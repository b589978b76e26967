#include "panels/prompts.h"

#include <optional>

#include "app/input_bounds.h"
#include "console/regions.h"
#include "panels/number_reader.h"
#include "panels/parameter_panel.h"

namespace {

/// What one prompt shows, where its value goes, and how the value is corrected.
struct Prompt {
  const char* hint23;  ///< first hint line, row 23 (empty: row left blank)
  const char* hint24;  ///< second hint line, row 24
  const char* prompt;  ///< row 25; what is typed is echoed after its trailing blanks
  double CalculatorState::*value;
  Parameter field;
  double (*corrected)(double typed, const CalculatorState& state);
};

// The hint texts shared by two prompts each.
constexpr const char* kDistanceHint23 = "3 miles = 5 Km approx.   28 miles = 45 Km.";
constexpr const char* kDistanceHint24 =
    " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.     80 Km  =  50 miles aprox.";
constexpr const char* kHeightHint23 =
    " Height must be less than either D1 or D2.   1m = 3.28 feet.   1 foot = 0.305m.";
constexpr const char* kHeightHint24 =
    " Height is that above a straight line between Tx and Rx antennas.";

double SlantDistance(double typed, const CalculatorState&) {
  return bounds::SlantDistance(typed);
}
// Each height is bounded by the slant distance on its own side of the path.
double FirstHeight(double typed, const CalculatorState& state) {
  return bounds::Height(typed, state.D1);
}
double SecondHeight(double typed, const CalculatorState& state) {
  return bounds::Height(typed, state.D3);
}
double Frequency(double typed, const CalculatorState&) {
  return bounds::Frequency(typed);
}
double Gain(double typed, const CalculatorState&) {
  return bounds::Gain(typed);
}
// Any power is kept as typed, zero and negative ones included.
double AsTyped(double typed, const CalculatorState&) {
  return typed;
}

using S = CalculatorState;

constexpr Prompt kPath1{" Slant distance cannot be less than height.    50 miles = 80 Km approx.",
                        " 1 Km = 0.6214 miles.    1 mile = 1.609 Km.    15 miles = 24 Km approx.",
                        " Enter slant distance from Tx to top of 1st obstruction, Km ....  ",
                        &S::D1,
                        Parameter::D1,
                        SlantDistance};
constexpr Prompt kPath2{kDistanceHint23,
                        kDistanceHint24,
                        " Enter slant distance between tops of the two obstructions, Km ....  ",
                        &S::D2,
                        Parameter::D2,
                        SlantDistance};
constexpr Prompt kPath3{kDistanceHint23,
                        kDistanceHint24,
                        " Enter slant distance from top of 2nd obstruction to Rx, Km ....   ",
                        &S::D3,
                        Parameter::D3,
                        SlantDistance};
constexpr Prompt kHeight1{
    kHeightHint23, kHeightHint24, " Enter height of 1st obstruction, metres ....   ",
    &S::H1,        Parameter::H1, FirstHeight};
constexpr Prompt kHeight2{
    kHeightHint23, kHeightHint24, " Enter height of 2nd obstruction, metres ....   ",
    &S::H2,        Parameter::H2, SecondHeight};
constexpr Prompt kFrequency{"",    "",           " Enter frequency, megahertz ....   ",
                            &S::F, Parameter::F, Frequency};
constexpr Prompt kTxGain{
    " Antenna power gain is relative to an isotrope.     For a small loop enter 1.5",
    " Enter 1 for zero gain.     For an array of n dipoles enter 1.6n",
    " Enter numerical power gain of the transmitting antenna ....   ",
    &S::GT,
    Parameter::GT,
    Gain};
constexpr Prompt kRxGain{
    " Antenna power gain is relative to an isotrope.  For a short vertical enter 3.",
    " Enter 1 for zero gain.       For a 1-wavelength loop enter 2.",
    " Enter numerical power gain of the receiving antenna ....  ",
    &S::GR,
    Parameter::GR,
    Gain};
constexpr Prompt kWatts{"",
                        "",
                        " Enter transmitter output power into antenna, watts ....   ",
                        &S::WATTS,
                        Parameter::WATTS,
                        AsTyped};

// The dialogue of every prompt. The prompt row is cleared once: after a run that is
// not a number, the Enter that ended its line has already blanked the row, and the
// prompt is written again from its first column.
void Ask(const Prompt& prompt, CalculatorState& state, Console& console) {
  W23(console);
  console.WriteText(prompt.hint23);
  W24(console);
  console.WriteText(prompt.hint24);
  W25(console);
  std::optional<double> typed;
  do {
    console.WriteText(prompt.prompt);
    typed = ReadNumber(console);
  } while (!typed);

  double& value = state.*prompt.value;
  value = *typed;
  value = prompt.corrected(value, state);
  WriteParameterField(console, prompt.field, value);
}

}  // namespace

void ENTERPATH1(CalculatorState& state, Console& console) {
  Ask(kPath1, state, console);
}
void ENTERPATH2(CalculatorState& state, Console& console) {
  Ask(kPath2, state, console);
}
void ENTERPATH3(CalculatorState& state, Console& console) {
  Ask(kPath3, state, console);
}
void ENTERHEIGHT1(CalculatorState& state, Console& console) {
  Ask(kHeight1, state, console);
}
void ENTERHEIGHT2(CalculatorState& state, Console& console) {
  Ask(kHeight2, state, console);
}
void ENTERFREQUENCY(CalculatorState& state, Console& console) {
  Ask(kFrequency, state, console);
}
void ENTERTXGAIN(CalculatorState& state, Console& console) {
  Ask(kTxGain, state, console);
}
void ENTERRXGAIN(CalculatorState& state, Console& console) {
  Ask(kRxGain, state, console);
}
void ENTERWATTS(CalculatorState& state, Console& console) {
  Ask(kWatts, state, console);
}
