#pragma once

// The methods one by one, on the parameters of a path. EstimateDiffraction chooses among
// them; the limit forms are shared by the methods that fall back on them.
#include "methods/diffraction.h"
#include "methods/path_parameters.h"

namespace methods {

/// Epstein-Peterson's two-edge construction as published, with the exact J(v): each top
/// over the line joining its neighbours, the two losses summed. Holds while both tops
/// rise above those lines.
DiffractionEstimate EstimateTwoEdges(const PathParameters& parameters);

/// Epstein-Peterson with the exact J(v): the two-edge construction while both tops rise
/// above the lines joining their neighbours, passing over to Deygout's construction (in
/// which a top far below its line no longer counts) as either top sinks to 0.78 below.
DiffractionEstimate EstimateEpExact(const PathParameters& parameters);

/// EstimateEpExact plus the spacing correction Lc, in full where each edge's loss exceeds
/// 15 dB, in part down to the grazing loss of 6.02 dB.
DiffractionEstimate EstimateEpLc(const PathParameters& parameters);

/// The main edge (the larger parameter over the whole path) over the whole path, the other
/// over its sub-path between the main edge and its terminal.
DiffractionEstimate EstimateDeygout(const PathParameters& parameters);

/// ITU-R P.526's two-edge procedure: the similar-edges form where both edges shadow
/// deeply, the predominant-edge form elsewhere, and a share of each between.
DiffractionEstimate EstimateP526(const PathParameters& parameters);

/// Vogler's exact two-screen solution.
DiffractionEstimate EstimateVogler(const PathParameters& parameters);

/// False where a parameter is so large that EstimateVogler takes the limit of its integral.
bool WithinIntegratedRange(const PathParameters& parameters);

/// True when the first edge is the main one over the whole path.
bool FirstIsMain(const PathParameters& parameters);

}  // namespace methods
