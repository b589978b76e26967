#include "methods/estimators.h"
#include "methods/form_shares.h"

// Epstein-Peterson takes each top over the line joining its neighbours. A top far below
// its line must not count: taken as an edge, it would put the other top's line, and so
// the other's loss, anywhere. Dropping it at its line, as the screen does, makes the loss
// jump there, because the other top's line then moves at once from the sunken top to the
// antenna (the other's parameter grows by 1/sqrt(1 - alpha^2), the whole of Lc in deep
// shadow). Deygout's construction is where the sum goes as the top sinks (the main top
// over the whole path, the sunken one beneath the line from it), and it meets the two-edge
// construction nowhere in general; so the two are mixed over the band where the sunken
// top's own loss fades, from its line to v = -0.78, below which the recommendation takes a
// knife edge's loss as 0.
namespace methods {

DiffractionEstimate EstimateTwoEdges(const PathParameters& p) {
  DiffractionEstimate e;
  e.edge1Db = KnifeEdgeLossDb(p.sub1);
  e.edge2Db = KnifeEdgeLossDb(p.sub2);
  e.totalDb = *e.edge1Db + *e.edge2Db;
  return e;
}

DiffractionEstimate EstimateEpExact(const PathParameters& p) {
  const double share = TwoEdgeShare(p);
  if (share >= 1) return EstimateTwoEdges(p);
  return Mix(EstimateTwoEdges(p), EstimateDeygout(p), share);
}

// The recommendation gives Lc as "valid when each of L1 and L2 exceeds about 15 dB", and
// nothing below. Switched on at 15 dB it jumps by all of Lc (17.8 dB for a 20 m roof
// between 2000 and 3000 m legs); it is taken in proportion instead, from none at the
// grazing loss, where a spacing correction has no meaning, to all of it at 15 dB.
DiffractionEstimate EstimateEpLc(const PathParameters& p) {
  DiffractionEstimate e = EstimateEpExact(p);
  const DiffractionEstimate twoEdges = EstimateTwoEdges(p);
  const double share = TwoEdgeShare(p) * SimilarEdgesShare(*twoEdges.edge1Db, *twoEdges.edge2Db);
  if (share > 0) {
    e.correctionDb = share * SpacingCorrectionDb(p);
    e.totalDb += e.correctionDb;
    e.spacingCorrectionApplied = true;
  }
  return e;
}

}  // namespace methods
