#include "analysis/record_layout.h"

#include "analysis/input_names.h"

namespace analysis {

namespace {

// A result column: empty when the path has no results.
template <typename Getter>
Column Result(std::string name, Getter get) {
  return {std::move(name), [get](const PathAnalysis& path, std::string&) {
            return path.hasResults ? get(path.results) : Cell::Empty();
          }};
}

Cell Number(double value) {
  return Cell::Number(value);
}

}  // namespace

void AppendInputColumns(RecordLayout& layout) {
  for (const InputName& input : kInputNames) {
    const auto member = MemberOf(input.field);
    layout.push_back({std::string(input.column), [member](const PathAnalysis& path, std::string&) {
                        return path.hasInputs ? Cell::Number(path.inputs.*member) : Cell::Empty();
                      }});
  }
}

void AppendCorrectedColumn(RecordLayout& layout) {
  layout.push_back({"corrected", [](const PathAnalysis& path, std::string& scratch) {
                      scratch.clear();
                      for (InputField field : kCorrectionOrder) {
                        if (!path.corrections.Has(field)) continue;
                        if (!scratch.empty()) scratch += ';';
                        scratch += NameOf(field).column;
                      }
                      return Cell::Text(scratch);
                    }});
}

namespace {

// The screen's geometry: the record's fields from `wavelength_m` to `v2`.
void AppendGeometryColumns(RecordLayout& layout) {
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
}

Column FieldStrengthColumn() {
  return Result("field_uv_per_m",
                [](const PathResults& r) { return Number(r.fieldMicrovoltsPerMetre); });
}

// A column of the analysis: empty when the path has no results.
template <typename Getter>
Column Analysed(std::string name, Getter get) {
  return {std::move(name), [get](const PathAnalysis& path, std::string&) {
            return path.hasResults && path.extra ? get(*path.extra) : Cell::Empty();
          }};
}

Cell Optional(const std::optional<double>& value) {
  return value ? Cell::Number(*value) : Cell::Empty();
}

// The set of fields of the method in place `index` of the analysis, each name followed
// by `suffix`.
void AppendMethodSet(RecordLayout& layout, std::size_t index, const std::string& suffix) {
  const auto add = [&](const char* name, Cell (*get)(const MethodFigures&)) {
    layout.push_back(Analysed(
        name + suffix, [index, get](const ExtraFigures& a) { return get(a.methods[index]); }));
  };
  add("method", [](const MethodFigures& f) { return Cell::Text(f.choice.Name()); });
  add("diffraction1_db", [](const MethodFigures& f) { return Optional(f.edge1Db); });
  add("diffraction2_db", [](const MethodFigures& f) { return Optional(f.edge2Db); });
  add("diffraction_db", [](const MethodFigures& f) { return Number(f.diffractionDb); });
  add("lc_applied",
      [](const MethodFigures& f) { return Cell::Boolean(f.spacingCorrectionApplied); });
  add("basic_loss_db", [](const MethodFigures& f) { return Number(f.basicLossDb); });
  add("total_loss_db", [](const MethodFigures& f) { return Number(f.totalLossDb); });
  add("overall_loss_db", [](const MethodFigures& f) { return Number(f.overallLossDb); });
  add("power_pw", [](const MethodFigures& f) { return Number(f.powerPicowatts); });
  add("voltage_uv", [](const MethodFigures& f) { return Number(f.voltageMicrovolts); });
}

// The bulge and the Fresnel clearance of each top.
void AppendClearanceColumns(RecordLayout& layout) {
  using A = ExtraFigures;
  layout.push_back(Analysed("bulge1_m", [](const A& a) { return Number(a.bulge1Metres); }));
  layout.push_back(Analysed("bulge2_m", [](const A& a) { return Number(a.bulge2Metres); }));
  layout.push_back(Analysed("fresnel1_m", [](const A& a) { return Number(a.fresnel1Metres); }));
  layout.push_back(Analysed("fresnel2_m", [](const A& a) { return Number(a.fresnel2Metres); }));
  layout.push_back(Analysed("clearance1", [](const A& a) { return Number(a.clearance1); }));
  layout.push_back(Analysed("clearance2", [](const A& a) { return Number(a.clearance2); }));
  layout.push_back(
      Analysed("verdict1", [](const A& a) { return Cell::Text(methods::NameOf(a.verdict1)); }));
  layout.push_back(
      Analysed("verdict2", [](const A& a) { return Cell::Text(methods::NameOf(a.verdict2)); }));
}

}  // namespace

void AppendResultColumns(RecordLayout& layout) {
  using R = PathResults;
  AppendGeometryColumns(layout);
  layout.push_back(Result("diffraction1_db", [](const R& r) { return Number(r.diffraction1Db); }));
  layout.push_back(Result("diffraction2_db", [](const R& r) { return Number(r.diffraction2Db); }));
  layout.push_back(Result("basic_loss_db", [](const R& r) { return Number(r.basicLossDb); }));
  layout.push_back(Result("total_loss_db", [](const R& r) { return Number(r.totalLossDb); }));
  layout.push_back(Result("overall_loss_db", [](const R& r) { return Number(r.overallLossDb); }));
  layout.push_back(FieldStrengthColumn());
  layout.push_back(Result("power_pw", [](const R& r) { return Number(r.powerPicowatts); }));
  layout.push_back(Result("voltage_uv", [](const R& r) { return Number(r.voltageMicrovolts); }));
}

void AppendMethodColumns(RecordLayout& layout, const AnalysisOptions& options) {
  for (std::size_t i = 0; i < options.methods.size(); ++i)
    AppendMethodSet(layout, i, options.sideBySide ? options.methods[i].ColumnSuffix() : "");
}

void AppendAnalysedResultColumns(RecordLayout& layout, const AnalysisOptions& options) {
  AppendGeometryColumns(layout);
  AppendClearanceColumns(layout);
  layout.push_back(FieldStrengthColumn());
  AppendMethodColumns(layout, options);
}

void AppendErrorColumn(RecordLayout& layout) {
  layout.push_back(
      {"error", [](const PathAnalysis& path, std::string&) { return Cell::Text(path.error); }});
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
  const auto member = MemberOf(varied);
  layout.push_back(
      {std::string(NameOf(varied).column), [member](const PathAnalysis& path, std::string&) {
         return Cell::Number(path.inputs.*member);
       }});
  AppendCorrectedColumn(layout);
  layout.push_back(
      Result("effective1", [](const PathResults& r) { return Cell::Boolean(r.FirstEffective()); }));
  layout.push_back(Result("effective2",
                          [](const PathResults& r) { return Cell::Boolean(r.SecondEffective()); }));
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
