// Which formula each method takes on a path: the same shares that mix its formulas,
// read as the band they put the path in.
#include "methods/diffraction.h"
#include "methods/estimators.h"
#include "methods/form_shares.h"

namespace methods {
namespace {

std::string_view EpExactForm(const PathParameters& p) {
  const double share = TwoEdgeShare(p);
  if (share >= 1) return "two edges";
  if (share > 0) return "two edges passing to Deygout's";
  return "Deygout's construction";
}

double SimilarShare(const PathParameters& p) {
  return SimilarEdgesShare(KnifeEdgeLossDb(p.sub1), KnifeEdgeLossDb(p.sub2));
}

}  // namespace

std::string_view FormOf(Method method, const EdgePath& path) {
  const PathParameters p = ParametersOf(path);
  switch (method) {
    case Method::EpExact:
      return EpExactForm(p);
    case Method::EpLc: {
      const double share = TwoEdgeShare(p) * SimilarShare(p);
      if (share >= 1) return "two edges with Lc";
      if (share > 0) return "two edges with part of Lc";
      return EpExactForm(p);
    }
    case Method::Deygout:
      return FirstIsMain(p) ? "1st top main" : "2nd top main";
    case Method::P526: {
      const double share = SimilarShare(p);
      if (share >= 1) return "similar edges";
      if (share > 0) return "similar and predominant edge mixed";
      return "predominant edge";
    }
    case Method::Vogler:
      return WithinIntegratedRange(p) ? "two-screen integral" : "deep-shadow limit";
  }
  return {};
}

}  // namespace methods
