#include "cli/path_outcome.h"

#include <cmath>
#include <initializer_list>

#include "engine/compute.h"

namespace cli {

namespace {

bool AllFinite(const PathResults& r) {
  for (double value : {r.wavelengthMetres, r.margin1Metres, r.margin2Metres, r.bendingAngle1Degrees,
                       r.bendingAngle2Degrees, r.v1, r.v2, r.diffraction1Db, r.diffraction2Db,
                       r.basicLossDb, r.totalLossDb, r.overallLossDb, r.fieldMicrovoltsPerMetre,
                       r.powerPicowatts, r.voltageMicrovolts})
    if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

PathOutcome SolvePath(const PathInputs& entered) {
  PathOutcome outcome;
  outcome.hasInputs = true;
  outcome.inputs = entered;
  outcome.corrections = bounds::Bound(outcome.inputs);
  outcome.results = Compute(outcome.inputs);
  outcome.hasResults = AllFinite(outcome.results);
  if (!outcome.hasResults) outcome.error = kNoSolution;
  return outcome;
}

PathOutcome SolvePath(const PathInputs& entered, const AnalysisOptions& options) {
  PathOutcome outcome = SolvePath(entered);
  if (!options.Active() || !outcome.hasResults) return outcome;
  PathAnalysis analysis = BeginAnalysis(outcome.inputs, outcome.results, options.kFactor);
  PathInputs computed = outcome.inputs;
  if (options.kFactor) {
    computed = RaisedPath(outcome.inputs, analysis);
    outcome.results = Compute(computed);
    if (!AllFinite(outcome.results)) {
      outcome.hasResults = false;
      outcome.error = kNoSolution;
      return outcome;
    }
  }
  if (!AddMethodFigures(analysis, computed, outcome.results, options.methods)) {
    outcome.hasResults = false;
    outcome.error = kNotConverged;
    return outcome;
  }
  outcome.analysis = analysis;
  return outcome;
}

}  // namespace cli
