#pragma once

// The words of the calculator's two panels, in one place for the screen that draws them
// and for the command line's text report, which writes the same rows for a person.

#include <array>
#include <string_view>

#include "text/kept_spellings.h"

namespace text {

/// One input of the parameter panel: its label, where the label and the value field
/// start (columns from 1), and the value's width:decimals.
struct ParameterField {
  std::string_view label;
  int labelColumn, valueColumn, width, decimals;
};

/// In the order of the inputs (the panel's letters A to H, J). The left labels take
/// columns 1-33 of rows 1 to 6 with their values right after; the right labels take
/// 49-70 of rows 1 to 3, their values one blank after.
inline constexpr std::array<ParameterField, 9> kParameterFields{{
    {" A. Slant distance D1, kilometres", 1, 34, 9, 3},
    {" B. Slant distance D2, kilometres", 1, 34, 9, 3},
    {" C. Slant distance D3, kilometres", 1, 34, 9, 3},
    {" D. Height 1st obstructn,  metres", 1, 34, 9, 1},
    {" E. Height 2nd obstructn,  metres", 1, 34, 9, 1},
    {" F. Frequency, megahertz ........", 1, 34, 9, 2},
    {"G. Tx ant.  power gain", 49, 72, 7, 1},
    {"H. Rx ant.  power gain", 49, 72, 7, 1},
    {"J. Tx power out, watts", 49, 72, 7, 2},
}};
static_assert(kept::Carries(kParameterFields[3].label, kept::kObstructn) &&
              kept::Carries(kParameterFields[4].label, kept::kObstructn));

/// The parameter panel's rows: the left field of each, then the right one of the first
/// three (-1: none).
inline constexpr std::array<std::array<int, 2>, 6> kParameterRows{
    {{0, 6}, {1, 7}, {2, 8}, {3, -1}, {4, -1}, {5, -1}}};

/// One row of the results panel: the caption, which ends at column 36, and the words
/// from column 47 on, after the value field (for a ranged value, the unit shown before
/// the first value is written).
struct ResultCaption {
  std::string_view caption;
  std::string_view words;
};

inline constexpr int kResultCaptionEnd = 36;
inline constexpr int kResultValueColumn = 37;
inline constexpr int kResultWordsColumn = 47;
inline constexpr int kResultAngleColumn = 63;

inline constexpr ResultCaption kBasicLossRow{"      Basic path loss along D1+D2+D3",
                                             "dB between isotropic antennas."};
inline constexpr ResultCaption kDiffraction1Row{"    1st obstruction diffraction loss",
                                                "dB through angle"};
inline constexpr ResultCaption kDiffraction2Row{"    2nd obstruction diffraction loss",
                                                "dB through angle"};
inline constexpr ResultCaption kTotalLossRow{"         Total loss between antennas", "dB"};
inline constexpr ResultCaption kOverallLossRow{"  Overall loss Tx output to Rx input",
                                               "dB including antenna gain/loss"};
inline constexpr ResultCaption kFieldStrengthRow{"    Field strength at receiving site", ""};
inline constexpr ResultCaption kPowerRow{"        Matched receiver power input", "nano-watts"};
inline constexpr ResultCaption kVoltageRow{"            Input to 50-ohm receiver", "micro-volts"};

/// The width:decimals of the results panel's figures; a ranged value takes the decimals of
/// its range.
struct NumberField {
  int width, decimals;
};
inline constexpr NumberField kLossField{8, 1};
inline constexpr NumberField kAngleField{5, 1};
inline constexpr NumberField kMarginField{10, 3};
inline constexpr int kRangedWidth = 8;

/// What follows the bending angle of a diffraction row, from column 68.
inline constexpr std::string_view kDegreesWords = " degrees.";

// The effectiveness messages, each ending in a blank; the first is one character shorter
// than the other two and is padded to their length, so that it hides either.
inline constexpr std::string_view kBothEffective =
    " Both obstructions are effective.                       ";
inline constexpr std::string_view kSecondIneffective =
    " 2nd obstruction is not high enough to have much affect. ";
inline constexpr std::string_view kFirstIneffective =
    " 1st obstruction is not high enough to have much effect. ";
static_assert(kept::Carries(kSecondIneffective, kept::kMuchAffect));

}  // namespace text
