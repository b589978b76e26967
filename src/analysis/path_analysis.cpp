#include "analysis/path_analysis.h"

#include <cmath>
#include <initializer_list>

#include "engine/compute.h"

namespace analysis {

namespace {

bool AllFinite(const PathResults& r) {
  for (double value : {r.wavelengthMetres, r.margin1Metres, r.margin2Metres, r.bendingAngle1Degrees,
                       r.bendingAngle2Degrees, r.v1, r.v2, r.diffraction1Db, r.diffraction2Db,
                       r.basicLossDb, r.totalLossDb, r.overallLossDb, r.fieldMicrovoltsPerMetre,
                       r.powerPicowatts, r.voltageMicrovolts})
    if (!std::isfinite(value)) return false;
  return true;
}

// The screen's figures of the bounded path, over every field of `path`.
void ScreenAnalysis(const PathInputs& entered, PathAnalysis& path) {
  path.hasInputs = true;
  path.inputs = entered;
  path.corrections = bounds::Bound(path.inputs);
  path.results = Compute(path.inputs);
  path.hasResults = AllFinite(path.results);
  path.extra.reset();
  path.error = path.hasResults ? std::string_view() : kNoSolution;
}

// Leaves `path` without results, for `why`.
void Fail(PathAnalysis& path, std::string_view why) {
  path.hasResults = false;
  path.extra.reset();
  path.error = why;
}

}  // namespace

void AnalysePath(const PathInputs& entered, const AnalysisOptions& options, PathAnalysis& path) {
  ScreenAnalysis(entered, path);
  if (!options.Active() || !path.hasResults) return;
  ExtraFigures& extra =
      path.extra.emplace(BeginExtraFigures(path.inputs, path.results, options.kFactor));
  PathInputs computed = path.inputs;
  if (options.kFactor) {
    computed = RaisedPath(path.inputs, extra);
    path.results = Compute(computed);
    if (!AllFinite(path.results)) return Fail(path, kNoSolution);
  }
  if (!AddMethodFigures(extra, computed, path.results, options.methods))
    return Fail(path, kNotConverged);
}

PathAnalysis AnalysePath(const PathInputs& entered, const AnalysisOptions& options) {
  PathAnalysis path;
  AnalysePath(entered, options, path);
  return path;
}

}  // namespace analysis
