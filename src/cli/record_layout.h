#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/path_outcome.h"

// The output record as an ordered list of named fields. The CSV and JSON writers know
// nothing of paths: they write whatever columns a layout holds, so that a new option
// adds its columns to the layout and nothing else.
namespace cli {

/// One field's value in one record.
struct Cell {
  enum class Kind { kEmpty, kNumber, kBoolean, kText };
  Kind kind = Kind::kEmpty;
  double number = 0;
  bool flag = false;
  std::string_view text;  ///< valid while the outcome it came from lives

  static Cell Empty() { return {}; }
  static Cell Number(double value) { return {Kind::kNumber, value, false, {}}; }
  static Cell Boolean(bool value) { return {Kind::kBoolean, 0, value, {}}; }
  static Cell Text(std::string_view value) { return {Kind::kText, 0, false, value}; }
};

/// One named field and how to take its value from an outcome. `scratch` is a string
/// that lives until the next call, for a value that must be built (the corrected list).
struct Column {
  std::string name;
  std::function<Cell(const PathOutcome& outcome, std::string& scratch)> value;
};

/// The fields of a record, in output order.
using RecordLayout = std::vector<Column>;

/// The pass-through columns of a batch, under their names in the input's header.
void AppendPassThroughColumns(RecordLayout& layout, std::span<const std::string> names);

/// The nine inputs after correction, under their column names.
void AppendInputColumns(RecordLayout& layout);

/// `corrected`: the inputs that the bounds changed, joined by ';' (see kCorrectionOrder).
void AppendCorrectedColumn(RecordLayout& layout);

/// The results as the interactive calculator computes them, `wavelength_m` to
/// `voltage_uv`.
void AppendResultColumns(RecordLayout& layout);

/// One set of fields per requested method, from `method` to `voltage_uv`; under
/// --method all each name ends in the method's suffix (`total_loss_db_ep_lc`).
void AppendMethodColumns(RecordLayout& layout, const AnalysisOptions& options);

/// The results when --method or --k is given: the screen's geometry (`wavelength_m` to
/// `v2`), the bulge and clearance of each top (`bulge1_m` to `verdict2`),
/// `field_uv_per_m`, then the methods' sets.
void AppendAnalysedResultColumns(RecordLayout& layout, const AnalysisOptions& options);

/// `error`: empty for a good row, else what was wrong with it.
void AppendErrorColumn(RecordLayout& layout);

/// The record of `compute`: inputs, corrected and results; with --method or --k, the
/// analysed results instead of the screen's alone.
RecordLayout ComputeLayout(const AnalysisOptions& options = {});

/// The record of `batch`: the pass-through columns, then compute's record, then error.
RecordLayout BatchLayout(std::span<const std::string> passThroughNames,
                         const AnalysisOptions& options = {});

/// The names of the fields that `batch` writes whatever its input, for refusing a
/// pass-through column that would repeat one of them.
std::vector<std::string> BatchFieldNames(const AnalysisOptions& options = {});

}  // namespace cli
