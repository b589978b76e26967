#pragma once

#include <span>
#include <string_view>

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
  PathResults results;

  std::string_view error;  ///< empty for a good path; else what was wrong with it
};

/// Bounds the inputs exactly as the interactive calculator does and computes the path.
/// A path whose results are not all finite numbers has no results and says so in
/// `error`.
PathOutcome SolvePath(const PathInputs& entered);

/// The text of `error` for a path whose geometry has no solution.
inline constexpr std::string_view kNoSolution = "the path's geometry has no solution";

}  // namespace cli
