#pragma once

// The methods one by one, on the parameters of a path. EstimateDiffraction chooses among
// them; the limit forms are shared by the methods that fall back on them.
#include "methods/diffraction.h"
#include "methods/path_parameters.h"

namespace methods {

/// Epstein-Peterson with the exact J(v), as the screen builds it: both tops over their
/// neighbours when each rises above the line joining them; otherwise the one that does
/// (the higher over the whole path when neither does) alone over the whole path, and the
/// other beneath the line from it to its own terminal.
DiffractionEstimate EstimateEpExact(const PathParameters& parameters);

/// EstimateEpExact plus the spacing correction Lc where each edge's loss exceeds 15 dB.
DiffractionEstimate EstimateEpLc(const PathParameters& parameters);

/// The main edge (the larger parameter over the whole path) over the whole path, the other
/// over its sub-path between the main edge and its terminal.
DiffractionEstimate EstimateDeygout(const PathParameters& parameters);

/// ITU-R P.526's two-edge procedure: the similar-edges form or the predominant-edge form.
DiffractionEstimate EstimateP526(const PathParameters& parameters);

/// Vogler's exact two-screen solution.
DiffractionEstimate EstimateVogler(const PathParameters& parameters);

/// The edge loss above which the spacing correction holds, as the recommendation says.
inline constexpr double kSpacingCorrectionFloorDb = 15;

/// True when the first edge is the main one over the whole path.
bool FirstIsMain(const PathParameters& parameters);

}  // namespace methods
