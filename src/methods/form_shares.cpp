#include "methods/form_shares.h"

#include <algorithm>

namespace methods {

double EdgeWeight(double v) {
  if (v >= 0) return 1;
  if (!(v > kNegligibleParameter)) return 0;
  return 1 - v / kNegligibleParameter;
}

double TwoEdgeShare(const PathParameters& p) {
  return EdgeWeight(p.sub1.v) * EdgeWeight(p.sub2.v);
}

double SimilarEdgesShare(double edge1Db, double edge2Db) {
  const double smaller = std::min(edge1Db, edge2Db);
  if (smaller >= kSpacingCorrectionFloorDb) return 1;
  if (!(smaller > kGrazingLossDb)) return 0;
  return (smaller - kGrazingLossDb) / (kSpacingCorrectionFloorDb - kGrazingLossDb);
}

DiffractionEstimate Mix(const DiffractionEstimate& first, const DiffractionEstimate& second,
                        double shareOfFirst) {
  if (shareOfFirst >= 1) return first;
  if (!(shareOfFirst > 0)) return second;
  const auto between = [shareOfFirst](double a, double b) {
    return shareOfFirst * a + (1 - shareOfFirst) * b;
  };
  DiffractionEstimate e = first;
  if (first.edge1Db && second.edge1Db) e.edge1Db = between(*first.edge1Db, *second.edge1Db);
  if (first.edge2Db && second.edge2Db) e.edge2Db = between(*first.edge2Db, *second.edge2Db);
  e.correctionDb = between(first.correctionDb, second.correctionDb);
  e.totalDb = between(first.totalDb, second.totalDb);
  return e;
}

}  // namespace methods
