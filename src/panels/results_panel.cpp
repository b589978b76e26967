#include "panels/results_panel.h"

#include <array>

#include "console/regions.h"
#include "panels/field_fit.h"
#include "panels/kept_spellings.h"
#include "panels/unit_ranging.h"

namespace {

// Rows 1 to 12 of the panel. Captions end at column 36, the value fields start at 37,
// and "dB" and the unit words start at column 47.
constexpr std::array<const char*, 12> kLabels{
    "",
    "      Basic path loss along D1+D2+D3          dB between isotropic antennas.",
    "    1st obstruction diffraction loss          dB through angle      degrees.",
    "    2nd obstruction diffraction loss          dB through angle      degrees.",
    "         Total loss between antennas          dB",
    "",
    "  Overall loss Tx output to Rx input          dB including antenna gain/loss",
    "",
    "    Field strength at receiving site          ",
    "",
    "        Matched receiver power input          nano-watts",
    "            Input to 50-ohm receiver          micro-volts",
};

constexpr int kValueColumn = 37;
constexpr int kAngleColumn = 63;
constexpr int kLossWidth = 8, kLossDecimals = 1;
constexpr int kAngleWidth = 5, kAngleDecimals = 1;
constexpr int kRangedWidth = 8;
constexpr int kMarginWidth = 10, kMarginDecimals = 3;
constexpr int kEffectivenessRow = 14;

// The first message is one character shorter than the other two; all end in a blank.
constexpr const char* kBothEffective = " Both obstructions are effective.                       ";
constexpr const char* kSecondIneffective =
    " 2nd obstruction is not high enough to have much affect. ";
constexpr const char* kFirstIneffective =
    " 1st obstruction is not high enough to have much effect. ";
static_assert(kept::Carries(kSecondIneffective, kept::kMuchAffect));

void WriteLoss(Console& console, int row, double decibels) {
  console.PositionCursor(kValueColumn, row);
  console.WriteNumber(decibels, kLossWidth, kLossDecimals);
}

void WriteAngle(Console& console, int row, double degrees) {
  console.PositionCursor(kAngleColumn, row);
  console.WriteNumber(degrees, kAngleWidth, kAngleDecimals);
}

void WriteRanged(Console& console, int row, const RangedValue& ranged) {
  console.PositionCursor(kValueColumn, row);
  console.WriteNumber(ranged.number, kRangedWidth, ranged.decimals);
  console.WriteText(ranged.unit);
}

// A margin of exactly 0 counts as effective. When both margins are negative, the 1st
// message follows the 2nd on row 14 and wraps on to row 15, and the margins go to row 16.
void WriteEffectiveness(const PathResults& results, Console& console) {
  console.PositionCursor(1, kEffectivenessRow);
  console.SetTextColour(colour::kLightMagenta);
  console.WriteText(kBothEffective);
  console.PositionCursor(1, kEffectivenessRow);
  if (!results.SecondEffective()) console.WriteText(kSecondIneffective);
  if (!results.FirstEffective()) console.WriteText(kFirstIneffective);
  console.LineEnd();
  console.WriteNumber(results.margin1Metres, kMarginWidth, kMarginDecimals);
  console.WriteNumber(results.margin2Metres, kMarginWidth, kMarginDecimals);
}

}  // namespace

bool ResultsStayInTheirPlaces(const PathResults& results) {
  const auto ranged = [](const RangedValue& value) {
    return CertainlyFits(value.number, kRangedWidth, value.decimals);
  };
  const auto loss = [](double decibels) {
    return CertainlyFits(decibels, kLossWidth, kLossDecimals);
  };
  const auto angle = [](double degrees) {
    return CertainlyFits(degrees, kAngleWidth, kAngleDecimals);
  };
  return (results.FirstEffective() || results.SecondEffective()) && loss(results.basicLossDb) &&
         loss(results.diffraction1Db) && loss(results.diffraction2Db) &&
         loss(results.totalLossDb) && loss(results.overallLossDb) &&
         angle(results.bendingAngle1Degrees) && angle(results.bendingAngle2Degrees) &&
         ranged(RangeFieldStrength(results.fieldMicrovoltsPerMetre)) &&
         ranged(RangePower(results.powerPicowatts)) &&
         ranged(RangeVoltage(results.voltageMicrovolts)) &&
         CertainlyFits(results.margin1Metres, kMarginWidth, kMarginDecimals) &&
         CertainlyFits(results.margin2Metres, kMarginWidth, kMarginDecimals);
}

void DrawResultsPanel(Console& console) {
  SelectResultsPanel(console);
  console.SetTextColour(colour::kLightGray);
  console.ClearRegion();
  for (const char* label : kLabels) {
    console.WriteText(label);
    console.LineEnd();
  }
}

void WriteResults(const PathResults& results, Console& console) {
  SelectResultsPanel(console);
  console.SetTextColour(colour::kYellow);
  WriteLoss(console, 2, results.basicLossDb);
  WriteLoss(console, 3, results.diffraction1Db);
  WriteAngle(console, 3, results.bendingAngle1Degrees);
  WriteLoss(console, 4, results.diffraction2Db);
  WriteAngle(console, 4, results.bendingAngle2Degrees);
  WriteLoss(console, 5, results.totalLossDb);
  WriteLoss(console, 7, results.overallLossDb);
  WriteRanged(console, 9, RangeFieldStrength(results.fieldMicrovoltsPerMetre));
  WriteRanged(console, 11, RangePower(results.powerPicowatts));
  WriteRanged(console, 12, RangeVoltage(results.voltageMicrovolts));
  WriteEffectiveness(results, console);
}
