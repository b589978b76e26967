#include "panels/parameter_panel.h"

#include <array>

#include "console/regions.h"
#include "panels/field_fit.h"
#include "panels/kept_spellings.h"

namespace {

// Left labels take columns 1-33, right labels 49-70 of rows 1 to 3.
constexpr std::array<const char*, 6> kLabels{
    " A. Slant distance D1, kilometres               G. Tx ant.  power gain",
    " B. Slant distance D2, kilometres               H. Rx ant.  power gain",
    " C. Slant distance D3, kilometres               J. Tx power out, watts",
    " D. Height 1st obstructn,  metres",
    " E. Height 2nd obstructn,  metres",
    " F. Frequency, megahertz ........",
};
static_assert(kept::Carries(kLabels[3], kept::kObstructn) &&
              kept::Carries(kLabels[4], kept::kObstructn));

/// Where a value is written: its first column and row in the panel, width:decimals.
struct Field {
  int column, row, width, decimals;
};

// In the order of InputField, which is that of the panel's letters A to H, J. The left
// fields fill columns 34-42 right after their labels; the right fields fill 72-78, one
// blank after theirs.
constexpr std::array<Field, 9> kFields{{
    {34, 1, 9, 3},  // D1, km
    {34, 2, 9, 3},  // D2, km
    {34, 3, 9, 3},  // D3, km
    {34, 4, 9, 1},  // H1, m
    {34, 5, 9, 1},  // H2, m
    {34, 6, 9, 2},  // F, MHz
    {72, 1, 7, 1},  // Tx gain
    {72, 2, 7, 1},  // Rx gain
    {72, 3, 7, 2},  // power, W
}};

}  // namespace

void DrawParameterPanel(Console& console) {
  SelectParameterPanel(console);
  console.SetTextColour(colour::kLightCyan);
  console.ClearRegion();
  for (std::size_t row = 0; row < kLabels.size(); ++row) {
    console.WriteText(kLabels[row]);
    // No line end after the last row: it would scroll the six-row region.
    if (row + 1 < kLabels.size()) console.LineEnd();
  }
}

bool PathValuesStayInTheirFields(const PathInputs& inputs) {
  const auto fits = [](InputField field, double value) {
    const Field& place = kFields[static_cast<std::size_t>(field)];
    return CertainlyFits(value, place.width, place.decimals);
  };
  return fits(InputField::D1, inputs.d1Km) && fits(InputField::D2, inputs.d2Km) &&
         fits(InputField::D3, inputs.d3Km) && fits(InputField::H1, inputs.h1Metres) &&
         fits(InputField::H2, inputs.h2Metres) && fits(InputField::Frequency, inputs.frequencyMhz);
}

void WriteParameterField(Console& console, InputField field, double value) {
  const Field& place = kFields[static_cast<std::size_t>(field)];
  SelectParameterPanel(console);
  console.PositionCursor(place.column, place.row);
  console.WriteNumber(value, place.width, place.decimals);
}
