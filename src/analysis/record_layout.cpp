#include "analysis/record_layout.h"

#include <optional>
#include <string>

#include "analysis/input_names.h"

namespace analysis {

namespace {

// The ways a value is taken, one function for each kind of place, each picked by the
// member it reads: a layout is a table of plain pointers.

Cell Optional(const std::optional<double>& value) {
  return value ? Cell::Number(*value) : Cell::Empty();
}

// An input after correction, by its place in InputField.
Cell InputCell(const PathAnalysis& path, std::size_t field, std::string&) {
  return path.hasInputs ? Cell::Number(path.inputs.*MemberOf(static_cast<InputField>(field)))
                        : Cell::Empty();
}

// A result of the screen: empty when the path has no results.
template <double PathResults::*figure>
Cell ResultCell(const PathAnalysis& path, std::size_t, std::string&) {
  return path.hasResults ? Cell::Number(path.results.*figure) : Cell::Empty();
}

template <bool (PathResults::*verdict)() const>
Cell ResultFlagCell(const PathAnalysis& path, std::size_t, std::string&) {
  return path.hasResults ? Cell::Boolean((path.results.*verdict)()) : Cell::Empty();
}

// A figure of the analysis: empty when the path has no results.
template <double ExtraFigures::*figure>
Cell AnalysedCell(const PathAnalysis& path, std::size_t, std::string&) {
  return path.hasResults && path.extra ? Cell::Number(*path.extra.*figure) : Cell::Empty();
}

template <methods::Clearance ExtraFigures::*verdict>
Cell VerdictCell(const PathAnalysis& path, std::size_t, std::string&) {
  return path.hasResults && path.extra ? Cell::Text(methods::NameOf(*path.extra.*verdict))
                                       : Cell::Empty();
}

// A field of the method in place `index` of the analysis, from what `get` makes of its
// figures: empty when the path has no results.
template <Cell (*get)(const MethodFigures&)>
Cell MethodCell(const PathAnalysis& path, std::size_t index, std::string&) {
  return path.hasResults && path.extra ? get(path.extra->methods[index]) : Cell::Empty();
}

Cell MethodName(const MethodFigures& f) {
  return Cell::Text(f.choice.Name());
}
template <std::optional<double> MethodFigures::*figure>
Cell MethodOptional(const MethodFigures& f) {
  return Optional(f.*figure);
}
template <double MethodFigures::*figure>
Cell MethodNumber(const MethodFigures& f) {
  return Cell::Number(f.*figure);
}
Cell MethodSpacingCorrection(const MethodFigures& f) {
  return Cell::Boolean(f.spacingCorrectionApplied);
}

Cell CorrectedCell(const PathAnalysis& path, std::size_t, std::string& scratch) {
  scratch.clear();
  for (InputField field : kCorrectionOrder) {
    if (!path.corrections.Has(field)) continue;
    if (!scratch.empty()) scratch += ';';
    scratch += NameOf(field).column;
  }
  return Cell::Text(scratch);
}

Cell ErrorCell(const PathAnalysis& path, std::size_t, std::string&) {
  return Cell::Text(path.error);
}

// The varied input of a sweep point, which always has inputs.
Cell VariedCell(const PathAnalysis& path, std::size_t field, std::string&) {
  return Cell::Number(path.inputs.*MemberOf(static_cast<InputField>(field)));
}

void Add(RecordLayout& layout, std::string name, CellSource::Take take, std::size_t which = 0) {
  layout.push_back({std::move(name), {take, which}});
}

template <double PathResults::*figure>
void AddResult(RecordLayout& layout, std::string name) {
  layout.push_back({std::move(name), {&ResultCell<figure>, 0, nullptr, figure}});
}

}  // namespace

void AppendInputColumns(RecordLayout& layout) {
  for (const InputName& input : kInputNames)
    layout.push_back({std::string(input.column),
                      {&InputCell, static_cast<std::size_t>(input.field), MemberOf(input.field)}});
}

void AppendCorrectedColumn(RecordLayout& layout) {
  Add(layout, "corrected", &CorrectedCell);
}

namespace {

using R = PathResults;
using A = ExtraFigures;
using F = MethodFigures;

void AppendEffectiveColumns(RecordLayout& layout) {
  Add(layout, "effective1", &ResultFlagCell<&R::FirstEffective>);
  Add(layout, "effective2", &ResultFlagCell<&R::SecondEffective>);
}

// The screen's geometry: the record's fields from `wavelength_m` to `v2`.
void AppendGeometryColumns(RecordLayout& layout) {
  AddResult<&R::wavelengthMetres>(layout, "wavelength_m");
  AddResult<&R::margin1Metres>(layout, "margin1_m");
  AddResult<&R::margin2Metres>(layout, "margin2_m");
  AppendEffectiveColumns(layout);
  AddResult<&R::bendingAngle1Degrees>(layout, "angle1_deg");
  AddResult<&R::bendingAngle2Degrees>(layout, "angle2_deg");
  AddResult<&R::v1>(layout, "v1");
  AddResult<&R::v2>(layout, "v2");
}

void AppendFieldStrengthColumn(RecordLayout& layout) {
  AddResult<&R::fieldMicrovoltsPerMetre>(layout, "field_uv_per_m");
}

// The set of fields of the method in place `index` of the analysis, each name followed
// by `suffix`.
void AppendMethodSet(RecordLayout& layout, std::size_t index, const std::string& suffix) {
  const auto add = [&](const char* name, CellSource::Take take) {
    Add(layout, name + suffix, take, index);
  };
  add("method", &MethodCell<&MethodName>);
  add("diffraction1_db", &MethodCell<&MethodOptional<&F::edge1Db>>);
  add("diffraction2_db", &MethodCell<&MethodOptional<&F::edge2Db>>);
  add("diffraction_db", &MethodCell<&MethodNumber<&F::diffractionDb>>);
  add("lc_applied", &MethodCell<&MethodSpacingCorrection>);
  add("basic_loss_db", &MethodCell<&MethodNumber<&F::basicLossDb>>);
  add("total_loss_db", &MethodCell<&MethodNumber<&F::totalLossDb>>);
  add("overall_loss_db", &MethodCell<&MethodNumber<&F::overallLossDb>>);
  add("power_pw", &MethodCell<&MethodNumber<&F::powerPicowatts>>);
  add("voltage_uv", &MethodCell<&MethodNumber<&F::voltageMicrovolts>>);
}

// The bulge and the Fresnel clearance of each top.
void AppendClearanceColumns(RecordLayout& layout) {
  Add(layout, "bulge1_m", &AnalysedCell<&A::bulge1Metres>);
  Add(layout, "bulge2_m", &AnalysedCell<&A::bulge2Metres>);
  Add(layout, "fresnel1_m", &AnalysedCell<&A::fresnel1Metres>);
  Add(layout, "fresnel2_m", &AnalysedCell<&A::fresnel2Metres>);
  Add(layout, "clearance1", &AnalysedCell<&A::clearance1>);
  Add(layout, "clearance2", &AnalysedCell<&A::clearance2>);
  Add(layout, "verdict1", &VerdictCell<&A::verdict1>);
  Add(layout, "verdict2", &VerdictCell<&A::verdict2>);
}

}  // namespace

void AppendResultColumns(RecordLayout& layout) {
  AppendGeometryColumns(layout);
  AddResult<&R::diffraction1Db>(layout, "diffraction1_db");
  AddResult<&R::diffraction2Db>(layout, "diffraction2_db");
  AddResult<&R::basicLossDb>(layout, "basic_loss_db");
  AddResult<&R::totalLossDb>(layout, "total_loss_db");
  AddResult<&R::overallLossDb>(layout, "overall_loss_db");
  AppendFieldStrengthColumn(layout);
  AddResult<&R::powerPicowatts>(layout, "power_pw");
  AddResult<&R::voltageMicrovolts>(layout, "voltage_uv");
}

void AppendMethodColumns(RecordLayout& layout, const AnalysisOptions& options) {
  for (std::size_t i = 0; i < options.methods.size(); ++i)
    AppendMethodSet(layout, i, options.sideBySide ? options.methods[i].ColumnSuffix() : "");
}

void AppendAnalysedResultColumns(RecordLayout& layout, const AnalysisOptions& options) {
  AppendGeometryColumns(layout);
  AppendClearanceColumns(layout);
  AppendFieldStrengthColumn(layout);
  AppendMethodColumns(layout, options);
}

void AppendErrorColumn(RecordLayout& layout) {
  Add(layout, "error", &ErrorCell);
}

RecordLayout ComputeLayout(const AnalysisOptions& options) {
  RecordLayout layout;
  AppendInputColumns(layout);
  AppendCorrectedColumn(layout);
  if (options.Active()) {
    AppendAnalysedResultColumns(layout, options);
  } else {
    AppendResultColumns(layout);
  }
  return layout;
}

RecordLayout BatchLayout(const AnalysisOptions& options) {
  RecordLayout layout = ComputeLayout(options);
  AppendErrorColumn(layout);
  return layout;
}

RecordLayout SweepLayout(InputField varied, const AnalysisOptions& options) {
  RecordLayout layout;
  Add(layout, std::string(NameOf(varied).column), &VariedCell, static_cast<std::size_t>(varied));
  AppendCorrectedColumn(layout);
  AppendEffectiveColumns(layout);
  AppendMethodColumns(layout, options);
  AppendErrorColumn(layout);
  return layout;
}

std::vector<std::string> FieldNames(const RecordLayout& layout) {
  std::vector<std::string> names;
  for (const Column& column : layout) names.push_back(column.name);
  return names;
}

std::vector<NamedValue> RecordValues(const RecordLayout& layout, const PathAnalysis& path) {
  std::vector<NamedValue> values;
  values.reserve(layout.size());
  std::string scratch;
  for (const Column& column : layout) {
    const Cell cell = column.value(path, scratch);
    values.push_back({column.name, cell.kind, cell.number, cell.flag, std::string(cell.text)});
  }
  return values;
}

}  // namespace analysis
