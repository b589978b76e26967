#include "panels/parameter_panel.h"

#include <array>
#include <string>

#include "console/regions.h"
#include "panels/field_fit.h"
#include "text/panel_wording.h"

namespace {

// A row of labels: the left field's label, then the right one's at its column.
std::string LabelRow(const std::array<int, 2>& fields) {
  std::string row;
  for (int index : fields) {
    if (index < 0) continue;
    const text::ParameterField& field = text::kParameterFields[static_cast<std::size_t>(index)];
    row.resize(static_cast<std::size_t>(field.labelColumn - 1), ' ');
    row += field.label;
  }
  return row;
}

// The panel row (from 1) on which a field stands.
int RowOf(InputField field) {
  const int index = static_cast<int>(field);
  for (std::size_t row = 0; row < text::kParameterRows.size(); ++row)
    for (int shown : text::kParameterRows[row])
      if (shown == index) return static_cast<int>(row) + 1;
  return 1;
}

}  // namespace

void DrawParameterPanel(Console& console) {
  SelectParameterPanel(console);
  console.SetTextColour(colour::kLightCyan);
  console.ClearRegion();
  for (std::size_t row = 0; row < text::kParameterRows.size(); ++row) {
    console.WriteText(LabelRow(text::kParameterRows[row]));
    // No line end after the last row: it would scroll the six-row region.
    if (row + 1 < text::kParameterRows.size()) console.LineEnd();
  }
}

bool PathValuesStayInTheirFields(const PathInputs& inputs) {
  const auto fits = [](InputField field, double value) {
    const text::ParameterField& place = text::kParameterFields[static_cast<std::size_t>(field)];
    return CertainlyFits(value, place.width, place.decimals);
  };
  return fits(InputField::D1, inputs.d1Km) && fits(InputField::D2, inputs.d2Km) &&
         fits(InputField::D3, inputs.d3Km) && fits(InputField::H1, inputs.h1Metres) &&
         fits(InputField::H2, inputs.h2Metres) && fits(InputField::Frequency, inputs.frequencyMhz);
}

void WriteParameterField(Console& console, InputField field, double value) {
  const text::ParameterField& place = text::kParameterFields[static_cast<std::size_t>(field)];
  SelectParameterPanel(console);
  console.PositionCursor(place.valueColumn, RowOf(field));
  console.WriteNumber(value, place.width, place.decimals);
}
