#include <cmath>
#include <numbers>

#include "methods/estimators.h"

// ITU-R P.526's two isolated edges. The recommendation gives two forms: for two edges of
// similar losses, Epstein-Peterson plus the spacing correction Lc, "valid when each of L1
// and L2 exceeds about 15 dB"; and, "if one edge is predominant", the main edge (the larger
// h / r, r the first Fresnel radius, i.e. the larger parameter over the whole path) over
// the whole path plus the other over its sub-path, minus the correction Tc.
//
// The recommendation states no test of predominance, but it does state where the
// similar-edges form is valid. So that is the rule here: the similar-edges form where each
// edge's own loss exceeds 15 dB, the predominant-edge form everywhere else. Where both
// edges shadow deeply, Lc makes Epstein-Peterson tend to the exact two-screen loss; where
// either edge does not, Lc would overstate the loss, while Tc fades out to Deygout as the
// second edge sinks ((q/p)^(2p) -> 0) and grows to its largest when the edges are equal.
namespace methods {
namespace {

/// Tc = [12 - 20 log10(2 / (1 - alpha / pi))] (q / p)^(2p), with p and q the main and the
/// other edge's parameters over the whole path and tan alpha = sqrt(b (a+b+c) / (a c)).
/// A second top not above the line between the antennas (q <= 0) takes no correction: the
/// factor tends to 0 as q does.
double SeparationCorrectionDb(const PathParameters& parameters, Parameter p, Parameter q) {
  if (!(q.v > 0)) return 0;
  const double lnRatio = LnAbs(q) - LnAbs(p);
  const double weight = lnRatio == 0 ? 1 : std::exp(2 * p.v * lnRatio);
  // tan alpha = spacing / alpha: b (a+b+c) / (a c) = (1 - alpha^2) / alpha^2.
  const double angle = std::atan2(parameters.spacing, parameters.alpha);
  return (12 - 20 * std::log10(2 / (1 - angle / std::numbers::pi))) * weight;
}

}  // namespace

DiffractionEstimate EstimateP526(const PathParameters& p) {
  DiffractionEstimate similar = EstimateEpLc(p);
  if (similar.spacingCorrectionApplied) return similar;

  const bool firstMain = FirstIsMain(p);
  DiffractionEstimate e;
  e.edge1Db = KnifeEdgeLossDb(firstMain ? p.whole1 : p.sub1);
  e.edge2Db = KnifeEdgeLossDb(firstMain ? p.sub2 : p.whole2);
  e.correctionDb = -(firstMain ? SeparationCorrectionDb(p, p.whole1, p.whole2)
                               : SeparationCorrectionDb(p, p.whole2, p.whole1));
  e.totalDb = *e.edge1Db + *e.edge2Db + e.correctionDb;
  return e;
}

}  // namespace methods
