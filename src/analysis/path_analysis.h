#pragma once

// The one analysis of a path under every face: from the nine inputs as entered and the
// options (methods, k factor) to every figure that is shown of the path. The command
// line, the pictures and the library call it; none of them computes a figure itself.

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/extra_figures.h"
#include "analysis/method_choice.h"
#include "model/input_bounds.h"
#include "model/path_inputs.h"
#include "model/path_results.h"

namespace analysis {

/// What is asked of the analysis beyond the screen's own figures.
struct AnalysisOptions {
  std::vector<MethodChoice> methods;  ///< in output order; empty: the screen's figures alone
  bool sideBySide = false;            ///< several methods, each set named by its method
  std::optional<double> kFactor;      ///< effective Earth-radius factor; none: a flat Earth

  /// False when only the screen's figures are asked for: no methods, no k factor.
  bool Active() const { return !methods.empty() || kFactor.has_value(); }
};

/// Everything known of one path.
struct PathAnalysis {
  bool hasInputs = false;  ///< false when the caller could not read the inputs at all
  PathInputs inputs;       ///< after correction by the bounds
  bounds::Corrections corrections;

  bool hasResults = false;  ///< false when the inputs were bad or the path has no solution
  PathResults results;      ///< the screen's; with a k factor, those of the raised path

  std::optional<ExtraFigures> extra;  ///< when options are Active(), for a path with results

  std::string_view error;  ///< empty for a good path; else what was wrong with it
};

/// Bounds the inputs exactly as the interactive calculator does and computes the path.
/// With a k factor, each top is raised by the Earth's bulge over its horizontal distances
/// to the antennas, the slant distances are formed again from the unchanged spans,
/// bounded again (silently) and computed: the screen's results are those of the raised
/// path, while the inputs and corrections stay those entered. A path whose results are
/// not all finite has no results, with kNoSolution in `error`; a method whose figure
/// cannot be trusted leaves the path without results, with kNotConverged.
PathAnalysis AnalysePath(const PathInputs& entered, const AnalysisOptions& options = {});

/// The same analysis written over every field of `path`, whatever it held: a caller that
/// analyses path after path into one PathAnalysis makes and clears none for each.
void AnalysePath(const PathInputs& entered, const AnalysisOptions& options, PathAnalysis& path);

/// The text of `error` for a path whose geometry has no solution.
inline constexpr std::string_view kNoSolution = "the path's geometry has no solution";

/// The text of `error` for a path whose two-screen integral could not meet its tolerance.
inline constexpr std::string_view kNotConverged =
    "vogler: the two-screen integral did not meet its tolerance";

}  // namespace analysis
