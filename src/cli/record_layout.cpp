#include "cli/record_layout.h"

#include "cli/input_names.h"

namespace cli {

namespace {

// A result column: empty when the path has no results.
template <typename Getter>
Column Result(std::string name, Getter get) {
  return {std::move(name), [get](const PathOutcome& outcome, std::string&) {
            return outcome.hasResults ? get(outcome.results) : Cell::Empty();
          }};
}

Cell Number(double value) {
  return Cell::Number(value);
}

}  // namespace

void AppendPassThroughColumns(RecordLayout& layout, std::span<const std::string> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    layout.push_back({names[i], [i](const PathOutcome& outcome, std::string&) {
                        return i < outcome.passThrough.size() ? Cell::Text(outcome.passThrough[i])
                                                              : Cell::Text({});
                      }});
}

void AppendInputColumns(RecordLayout& layout) {
  for (const InputName& input : kInputNames) {
    const auto member = MemberOf(input.field);
    layout.push_back(
        {std::string(input.column), [member](const PathOutcome& outcome, std::string&) {
           return outcome.hasInputs ? Cell::Number(outcome.inputs.*member) : Cell::Empty();
         }});
  }
}

void AppendCorrectedColumn(RecordLayout& layout) {
  layout.push_back({"corrected", [](const PathOutcome& outcome, std::string& scratch) {
                      scratch.clear();
                      for (InputField field : kCorrectionOrder) {
                        if (!outcome.corrections.Has(field)) continue;
                        if (!scratch.empty()) scratch += ';';
                        scratch += NameOf(field).column;
                      }
                      return Cell::Text(scratch);
                    }});
}

void AppendResultColumns(RecordLayout& layout) {
  using R = PathResults;
  layout.push_back(Result("wavelength_m", [](const R& r) { return Number(r.wavelengthMetres); }));
  layout.push_back(Result("margin1_m", [](const R& r) { return Number(r.margin1Metres); }));
  layout.push_back(Result("margin2_m", [](const R& r) { return Number(r.margin2Metres); }));
  layout.push_back(
      Result("effective1", [](const R& r) { return Cell::Boolean(r.FirstEffective()); }));
  layout.push_back(
      Result("effective2", [](const R& r) { return Cell::Boolean(r.SecondEffective()); }));
  layout.push_back(Result("angle1_deg", [](const R& r) { return Number(r.bendingAngle1Degrees); }));
  layout.push_back(Result("angle2_deg", [](const R& r) { return Number(r.bendingAngle2Degrees); }));
  layout.push_back(Result("v1", [](const R& r) { return Number(r.v1); }));
  layout.push_back(Result("v2", [](const R& r) { return Number(r.v2); }));
  layout.push_back(Result("diffraction1_db", [](const R& r) { return Number(r.diffraction1Db); }));
  layout.push_back(Result("diffraction2_db", [](const R& r) { return Number(r.diffraction2Db); }));
  layout.push_back(Result("basic_loss_db", [](const R& r) { return Number(r.basicLossDb); }));
  layout.push_back(Result("total_loss_db", [](const R& r) { return Number(r.totalLossDb); }));
  layout.push_back(Result("overall_loss_db", [](const R& r) { return Number(r.overallLossDb); }));
  layout.push_back(
      Result("field_uv_per_m", [](const R& r) { return Number(r.fieldMicrovoltsPerMetre); }));
  layout.push_back(Result("power_pw", [](const R& r) { return Number(r.powerPicowatts); }));
  layout.push_back(Result("voltage_uv", [](const R& r) { return Number(r.voltageMicrovolts); }));
}

void AppendErrorColumn(RecordLayout& layout) {
  layout.push_back({"error", [](const PathOutcome& outcome, std::string&) {
                      return Cell::Text(outcome.error);
                    }});
}

RecordLayout ComputeLayout() {
  RecordLayout layout;
  AppendInputColumns(layout);
  AppendCorrectedColumn(layout);
  AppendResultColumns(layout);
  return layout;
}

RecordLayout BatchLayout(std::span<const std::string> passThroughNames) {
  RecordLayout layout;
  AppendPassThroughColumns(layout, passThroughNames);
  for (Column& column : ComputeLayout()) layout.push_back(std::move(column));
  AppendErrorColumn(layout);
  return layout;
}

std::vector<std::string> BatchFieldNames() {
  std::vector<std::string> names;
  for (const Column& column : BatchLayout({})) names.push_back(column.name);
  return names;
}

}  // namespace cli
