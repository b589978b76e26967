#include "methods/estimators.h"

namespace methods {

bool FirstIsMain(const PathParameters& p) {
  return !Exceeds(p.whole2, p.whole1);
}

DiffractionEstimate EstimateDeygout(const PathParameters& p) {
  const bool firstMain = FirstIsMain(p);
  DiffractionEstimate e;
  e.edge1Db = KnifeEdgeLossDb(firstMain ? p.whole1 : p.sub1);
  e.edge2Db = KnifeEdgeLossDb(firstMain ? p.sub2 : p.whole2);
  e.totalDb = *e.edge1Db + *e.edge2Db;
  return e;
}

}  // namespace methods
