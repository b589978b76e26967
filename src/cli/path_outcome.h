#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/path_analysis.h"
#include "model/input_bounds.h"
#include "model/path_inputs.h"
#include "model/path_results.h"

namespace cli {

/// Everything the command line says about one path: the record that the output formats
/// write, field by field (see record_layout.h).
struct PathOutcome {
  /// Cells copied through unchanged from the input row, in the order of their columns.
  std::span<const std::string_view> passThrough;

  bool hasInputs = false;  ///< false when the row's inputs could not be read
  PathInputs inputs;       ///< after correction
  bounds::Corrections corrections;

  bool hasResults = false;  ///< false when the inputs were bad or the path has no solution
  PathResults results;      ///< the screen's; with --k, those of the path with its tops raised

  std::optional<PathAnalysis> analysis;  ///< with --method or --k, for a path with results

  std::string_view error;  ///< empty for a good path; else what was wrong with it
};

/// Bounds the inputs exactly as the interactive calculator does and computes the path.
/// A path whose results are not all finite numbers has no results and says so in
/// `error`.
PathOutcome SolvePath(const PathInputs& entered);

/// SolvePath, then what `options` ask for. With a k factor, each top is raised by the
/// Earth's bulge over its horizontal distances to the antennas, the slant distances are
/// formed again from the unchanged spans, bounded again (silently) and computed: the
/// screen's results are those of the raised path, while the inputs and corrections
/// stay those entered. A method whose figure cannot be trusted leaves the path without
/// results, with kNotConverged in `error`.
PathOutcome SolvePath(const PathInputs& entered, const AnalysisOptions& options);

/// The text of `error` for a path whose geometry has no solution.
inline constexpr std::string_view kNoSolution = "the path's geometry has no solution";

/// The text of `error` for a path whose two-screen integral could not meet its tolerance.
inline constexpr std::string_view kNotConverged =
    "vogler: the two-screen integral did not meet its tolerance";

}  // namespace cli
