#pragma once

// How far each closed form has passed from one of its formulas to the next. Every method
// that chooses between formulas by a threshold passes from one to the other over a band
// of the path's parameters instead, so that its loss never jumps; these are the shares.
#include "methods/path_parameters.h"

namespace methods {

/// The parameter below which the recommendation (ITU-R P.526) takes a knife edge's loss
/// as 0: its approximation of J(v) holds from here up.
inline constexpr double kNegligibleParameter = -0.78;

/// J(0) = 20 log10 2, the loss of an edge that grazes its line.
inline constexpr double kGrazingLossDb = 6.020599913279624;

/// The edge loss above which the spacing correction holds, as the recommendation says.
inline constexpr double kSpacingCorrectionFloorDb = 15;

/// How much a top that sinks below its line still counts as an edge: 1 at or above the
/// line (v >= 0), falling linearly to 0 at v = -0.78 and below.
double EdgeWeight(double v);

/// The share of Epstein-Peterson's two-edge construction against Deygout's: 1 while both
/// tops rise above the lines joining their neighbours, 0 once either lies 0.78 or more
/// below, the product of both tops' weights between.
double TwoEdgeShare(const PathParameters& parameters);

/// The share of the similar-edges form (Epstein-Peterson with the spacing correction Lc),
/// from the two edges' Epstein-Peterson losses: 1 where the smaller exceeds 15 dB (where
/// the recommendation says Lc holds), 0 where it is at most the grazing loss 6.02 dB, and
/// linear in dB between.
double SimilarEdgesShare(double edge1Db, double edge2Db);

/// The estimate shareOfFirst of the way from `second` to `first`: edge by edge, the
/// correction and the total; exactly one of them at a share of 1 or 0. The flags and the
/// failure are the first's where its share is positive.
DiffractionEstimate Mix(const DiffractionEstimate& first, const DiffractionEstimate& second,
                        double shareOfFirst);

}  // namespace methods
