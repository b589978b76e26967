#include <cmath>
#include <numbers>

#include "methods/estimators.h"
#include "methods/form_shares.h"

// ITU-R P.526's two isolated edges. The recommendation gives two forms: for two edges of
// similar losses, Epstein-Peterson plus the spacing correction Lc, "valid when each of L1
// and L2 exceeds about 15 dB"; and, "if one edge is predominant", the main edge (the larger
// h / r, r the first Fresnel radius, i.e. the larger parameter over the whole path) over
// the whole path plus the other over its sub-path, minus the correction Tc.
//
// The recommendation states no test of predominance, but it does state where the
// similar-edges form is valid: where each edge's own loss exceeds 15 dB. There it is used
// alone. Where either edge grazes its line or sinks below it (a loss of 6.02 dB or less)
// the predominant-edge form is used alone: Lc would overstate the loss, while Tc fades out
// to Deygout as the second edge sinks ((q/p)^(2p) -> 0) and grows to its largest when the
// edges are equal. Between, the two forms are mixed in proportion to the smaller loss in
// dB (as ep-lc takes Lc), since choosing one at 15 dB makes the loss jump by 1.4 to 1.6 dB.
namespace methods {
namespace {

/// The share (q/p)^(2p) of the separation correction, for the main edge's parameter p and
/// the other's q <= p over the whole path.
///
/// The recommendation takes p and q from the edges' heights above the line between the
/// antennas and writes no case of a top below it. Read literally, (q/p)^(2p) is no real
/// number where the other top is below the line (q < 0 < p), and where both are below it
/// does not join the form above. Forcing it to 0 below the line makes the loss jump by the
/// whole correction as tops near it cross it (4.7 dB for two close tops), because for a
/// main edge near its line (q/p)^(2p) stays near 1 until q is far below anything a double
/// holds. The forms chosen here join everywhere but at p = q = 0 itself:
/// - q <= 0 < p: the size of the literal value, (|q|/p)^(2p), which meets the published
///   one at q = 0, times 1 + q/p, which takes it to 0 where the other top lies as far below
///   the line as the main one rises above it (Deygout's sum then needs no correction);
/// - q <= p <= 0: the published form mirrored into the depths, (p/q)^(-2q) =
///   (|p|/|q|)^(2|q|): 1 for equal tops, 0 as the main top reaches the line with the
///   other below; times the main top's edge weight, which takes the correction away as
///   it sinks to v = -0.78 (a whole Tc subtracted from Deygout's near-0 sum would make two
///   tops far below the line a gain over free space).
/// Both tops crossing the line together, as on a symmetric path, then keep the grazing
/// loss of two edges, 20 log10(2 / (1 - alpha/pi)) + 0.04 dB, on both sides.
double SeparationShare(Parameter p, Parameter q) {
  if (q.v > 0) {
    const double lnRatio = LnAbs(q) - LnAbs(p);
    return lnRatio == 0 ? 1 : std::exp(2 * p.v * lnRatio);
  }
  if (p.v > 0) {
    const double nearness = 1 + q.v / p.v;
    if (!(nearness > 0)) return 0;
    return nearness * std::exp(2 * p.v * (LnAbs(q) - LnAbs(p)));
  }
  const double weight = EdgeWeight(p.v);
  if (weight == 0 || p.v == q.v) return weight;
  if (p.v == 0) return 0;
  return weight * std::exp(-2 * q.v * (LnAbs(p) - LnAbs(q)));
}

/// Tc = [12 - 20 log10(2 / (1 - alpha / pi))] (q / p)^(2p), with p and q the main and the
/// other edge's parameters over the whole path and tan alpha = sqrt(b (a+b+c) / (a c)).
double SeparationCorrectionDb(const PathParameters& parameters, Parameter p, Parameter q) {
  const double share = SeparationShare(p, q);
  if (share == 0) return 0;
  // tan alpha = spacing / alpha: b (a+b+c) / (a c) = (1 - alpha^2) / alpha^2.
  const double angle = std::atan2(parameters.spacing, parameters.alpha);
  return (12 - 20 * std::log10(2 / (1 - angle / std::numbers::pi))) * share;
}

DiffractionEstimate PredominantEdge(const PathParameters& p) {
  DiffractionEstimate e = EstimateDeygout(p);
  e.correctionDb = -(FirstIsMain(p) ? SeparationCorrectionDb(p, p.whole1, p.whole2)
                                    : SeparationCorrectionDb(p, p.whole2, p.whole1));
  e.totalDb += e.correctionDb;
  return e;
}

DiffractionEstimate SimilarEdges(const PathParameters& p) {
  DiffractionEstimate e = EstimateTwoEdges(p);
  e.correctionDb = SpacingCorrectionDb(p);
  e.totalDb += e.correctionDb;
  e.spacingCorrectionApplied = true;
  return e;
}

}  // namespace

DiffractionEstimate EstimateP526(const PathParameters& p) {
  const DiffractionEstimate twoEdges = EstimateTwoEdges(p);
  const double share = SimilarEdgesShare(*twoEdges.edge1Db, *twoEdges.edge2Db);
  if (share >= 1) return SimilarEdges(p);
  if (!(share > 0)) return PredominantEdge(p);
  return Mix(SimilarEdges(p), PredominantEdge(p), share);
}

}  // namespace methods
