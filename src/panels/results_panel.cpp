#include "panels/results_panel.h"

#include <array>
#include <string>

#include "console/regions.h"
#include "panels/field_fit.h"
#include "text/panel_wording.h"
#include "text/unit_ranging.h"

namespace {

constexpr int kValueColumn = text::kResultValueColumn;
constexpr int kAngleColumn = text::kResultAngleColumn;
constexpr int kEffectivenessRow = 14;

// A label row: the caption, then its words from column 47; a diffraction row leaves room
// for the bending angle at column 63 before its last words.
std::string Label(const text::ResultCaption& row, bool withAngle = false) {
  std::string label(row.caption);
  label.resize(static_cast<std::size_t>(text::kResultWordsColumn - 1), ' ');
  label += row.words;
  if (withAngle) {
    label.resize(static_cast<std::size_t>(text::kResultAngleColumn - 1 + text::kAngleField.width),
                 ' ');
    label += text::kDegreesWords;
  }
  return label;
}

void WriteLoss(Console& console, int row, double decibels) {
  console.PositionCursor(kValueColumn, row);
  console.WriteNumber(decibels, text::kLossField.width, text::kLossField.decimals);
}

void WriteAngle(Console& console, int row, double degrees) {
  console.PositionCursor(kAngleColumn, row);
  console.WriteNumber(degrees, text::kAngleField.width, text::kAngleField.decimals);
}

void WriteRanged(Console& console, int row, const text::RangedValue& ranged) {
  console.PositionCursor(kValueColumn, row);
  console.WriteNumber(ranged.number, text::kRangedWidth, ranged.decimals);
  console.WriteText(ranged.unit);
}

// A margin of exactly 0 counts as effective. When both margins are negative, the 1st
// message follows the 2nd on row 14 and wraps on to row 15, and the margins go to row 16.
void WriteEffectiveness(const PathResults& results, Console& console) {
  console.PositionCursor(1, kEffectivenessRow);
  console.SetTextColour(colour::kLightMagenta);
  console.WriteText(text::kBothEffective);
  console.PositionCursor(1, kEffectivenessRow);
  if (!results.SecondEffective()) console.WriteText(text::kSecondIneffective);
  if (!results.FirstEffective()) console.WriteText(text::kFirstIneffective);
  console.LineEnd();
  const text::NumberField margin = text::kMarginField;
  console.WriteNumber(results.margin1Metres, margin.width, margin.decimals);
  console.WriteNumber(results.margin2Metres, margin.width, margin.decimals);
}

}  // namespace

bool ResultsStayInTheirPlaces(const PathResults& results) {
  const auto fits = [](double value, const text::NumberField& field) {
    return CertainlyFits(value, field.width, field.decimals);
  };
  const auto ranged = [](const text::RangedValue& value) {
    return CertainlyFits(value.number, text::kRangedWidth, value.decimals);
  };
  const auto loss = [&](double decibels) { return fits(decibels, text::kLossField); };
  const auto angle = [&](double degrees) { return fits(degrees, text::kAngleField); };
  return (results.FirstEffective() || results.SecondEffective()) && loss(results.basicLossDb) &&
         loss(results.diffraction1Db) && loss(results.diffraction2Db) &&
         loss(results.totalLossDb) && loss(results.overallLossDb) &&
         angle(results.bendingAngle1Degrees) && angle(results.bendingAngle2Degrees) &&
         ranged(text::RangeFieldStrength(results.fieldMicrovoltsPerMetre)) &&
         ranged(text::RangePower(results.powerPicowatts)) &&
         ranged(text::RangeVoltage(results.voltageMicrovolts)) &&
         fits(results.margin1Metres, text::kMarginField) &&
         fits(results.margin2Metres, text::kMarginField);
}

void DrawResultsPanel(Console& console) {
  SelectResultsPanel(console);
  console.SetTextColour(colour::kLightGray);
  console.ClearRegion();
  // Rows 1 to 12: captions end at column 36, the value fields start at 37, and "dB"
  // and the unit words at 47.
  const std::string labels[] = {"",
                                Label(text::kBasicLossRow),
                                Label(text::kDiffraction1Row, true),
                                Label(text::kDiffraction2Row, true),
                                Label(text::kTotalLossRow),
                                "",
                                Label(text::kOverallLossRow),
                                "",
                                Label(text::kFieldStrengthRow),
                                "",
                                Label(text::kPowerRow),
                                Label(text::kVoltageRow)};
  for (const std::string& label : labels) {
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
  WriteRanged(console, 9, text::RangeFieldStrength(results.fieldMicrovoltsPerMetre));
  WriteRanged(console, 11, text::RangePower(results.powerPicowatts));
  WriteRanged(console, 12, text::RangeVoltage(results.voltageMicrovolts));
  WriteEffectiveness(results, console);
}
