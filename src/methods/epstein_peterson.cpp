#include "methods/estimators.h"

namespace methods {

DiffractionEstimate EstimateEpExact(const PathParameters& p) {
  const bool bothRise = p.sub1.v > 0 && p.sub2.v > 0;
  // A top beneath the line joining its neighbours does not shadow the other one: the
  // path bends over that other top alone, seen from both antennas.
  const bool firstAlone = !bothRise && (p.sub2.v <= 0 && (p.sub1.v > 0 || FirstIsMain(p)));
  const bool secondAlone = !bothRise && !firstAlone;
  DiffractionEstimate e;
  e.edge1Db = KnifeEdgeLossDb(firstAlone ? p.whole1 : p.sub1);
  e.edge2Db = KnifeEdgeLossDb(secondAlone ? p.whole2 : p.sub2);
  e.totalDb = *e.edge1Db + *e.edge2Db;
  return e;
}

DiffractionEstimate EstimateEpLc(const PathParameters& p) {
  DiffractionEstimate e = EstimateEpExact(p);
  // Both losses above 15 dB imply that both tops rise above their neighbours' lines, so
  // the correction is only ever added to the two-edge construction.
  if (*e.edge1Db > kSpacingCorrectionFloorDb && *e.edge2Db > kSpacingCorrectionFloorDb) {
    e.correctionDb = SpacingCorrectionDb(p);
    e.totalDb += e.correctionDb;
    e.spacingCorrectionApplied = true;
  }
  return e;
}

}  // namespace methods
