#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/path_analysis.h"

// The record of a path as an ordered list of named fields: the names and the order in
// which every face gives them (the command line's CSV columns and JSON keys, the
// library's result names), and how each value is taken from the analysis. The writers
// know nothing of paths: they write whatever fields a layout holds.
namespace analysis {

/// One field's value in one record.
struct Cell {
  enum class Kind { kEmpty, kNumber, kBoolean, kText };
  Kind kind = Kind::kEmpty;
  double number = 0;
  bool flag = false;
  std::string_view text;  ///< valid while the analysis it came from and the scratch live

  static Cell Empty() { return {}; }
  static Cell Number(double value) { return {Kind::kNumber, value, false, {}}; }
  static Cell Boolean(bool value) { return {Kind::kBoolean, 0, value, {}}; }
  static Cell Text(std::string_view value) { return {Kind::kText, 0, false, value}; }
};

/// How one field's value is taken from an analysis: a plain function, and the one number
/// it needs besides the analysis (which input, which method), so that a value costs a
/// call through a pointer and nothing more. `scratch` is a string that lives until the
/// next call, for a value that must be built (the corrected list).
struct CellSource {
  using Take = Cell (*)(const PathAnalysis& path, std::size_t which, std::string& scratch);
  Take take = nullptr;
  std::size_t which = 0;
  /// For a field that is a corrected input or a screen's result as it stands, that number
  /// (empty without inputs or results), which a writer may read without calling `take`.
  double PathInputs::*input = nullptr;
  double PathResults::*result = nullptr;

  Cell operator()(const PathAnalysis& path, std::string& scratch) const {
    return take(path, which, scratch);
  }
};

/// One named field and how to take its value from an analysis.
struct Column {
  std::string name;
  CellSource value;
};

/// The fields of a record, in output order.
using RecordLayout = std::vector<Column>;

/// The nine inputs after correction, under their column names.
void AppendInputColumns(RecordLayout& layout);

/// `corrected`: the inputs that the bounds changed, joined by ';' (see kCorrectionOrder).
void AppendCorrectedColumn(RecordLayout& layout);

/// The results as the interactive calculator computes them, `wavelength_m` to
/// `voltage_uv`.
void AppendResultColumns(RecordLayout& layout);

/// One set of fields per requested method, from `method` to `voltage_uv`; side by side,
/// each name ends in the method's suffix (`total_loss_db_ep_lc`).
void AppendMethodColumns(RecordLayout& layout, const AnalysisOptions& options);

/// The results when methods or a k factor are asked for: the screen's geometry
/// (`wavelength_m` to `v2`), the bulge and clearance of each top (`bulge1_m` to
/// `verdict2`), `field_uv_per_m`, then the methods' sets.
void AppendAnalysedResultColumns(RecordLayout& layout, const AnalysisOptions& options);

/// `error`: empty for a good path, else what was wrong with it.
void AppendErrorColumn(RecordLayout& layout);

/// The record of one path: inputs, corrected and results; with methods or a k factor,
/// the analysed results instead of the screen's alone.
RecordLayout ComputeLayout(const AnalysisOptions& options = {});

/// The record of one path of many (a batch row): ComputeLayout, then `error`.
RecordLayout BatchLayout(const AnalysisOptions& options = {});

/// The record of one point of a sweep: the varied value after correction, the
/// corrections, the screen's effectiveness, each method's set, and `error`.
RecordLayout SweepLayout(InputField varied, const AnalysisOptions& options);

/// The names of a layout's fields, in order.
std::vector<std::string> FieldNames(const RecordLayout& layout);

/// One field of one record with its name; `text` holds the value of a text cell.
struct NamedValue {
  std::string_view name;  ///< valid while the layout lives
  Cell::Kind kind = Cell::Kind::kEmpty;
  double number = 0;
  bool flag = false;
  std::string text;
};

/// Every field of the record of `path`, in the layout's order.
std::vector<NamedValue> RecordValues(const RecordLayout& layout, const PathAnalysis& path);
/// The values name their fields by views into the layout, which must outlive them.
std::vector<NamedValue> RecordValues(RecordLayout&& layout, const PathAnalysis& path) = delete;

}  // namespace analysis
