#include "engine/path_geometry.h"

#include <cmath>

#include "engine/compute.h"
#include "engine/overflow_safe_math.h"

namespace engine {
namespace {

// The geometry is worked in kilometres throughout, heights included, so that products
// of a distance with 1000 cannot overflow; the metre fields are written from it.
constexpr double kMetresPerKm = 1000;

/// sqrt((1/a + 1/b) / 500 / lambda): the knife-edge parameter per metre of height for
/// neighbours a and b km away. Where the quotient would fall among the subnormals (very
/// long distances) or overflow (a neighbour a few metres away at the highest frequencies),
/// it is scaled by a power of 4 whose root is then taken out exactly.
double ParameterPerMetre(double aKm, double bKm, double lambda) {
  const double sum = 1 / aKm + 1 / bKm;
  const double quotient = sum / 500 / lambda;
  if (IsNormalPositive(quotient)) return std::sqrt(quotient);
  constexpr double kScale = 0x1p200, kRootOfScale = 0x1p100;
  if (quotient > 1) return std::sqrt(sum / kScale / 500 / lambda) * kRootOfScale;
  return std::sqrt((1 / (aKm / kScale) + 1 / (bKm / kScale)) / 500 / lambda) / kRootOfScale;
}

/// The parameter of a knife edge that rises hMetres (hKm) above the line between its
/// neighbours. When the product leaves the double range it is rebuilt from logarithms,
/// which gives the finite value if there is one and keeps ln|V| for the loss.
double KnifeEdgeParameter(double hMetres, double hKm, double perMetre, double& lnMagnitude) {
  const double v = hMetres * perMetre;
  if (std::isfinite(v)) return v;
  lnMagnitude = std::log(std::fabs(hKm)) + std::log(kMetresPerKm * perMetre);
  return std::copysign(std::exp(lnMagnitude), hKm);
}

}  // namespace

ParameterMagnitudes ComputePathGeometry(CalculatorState& s) {
  s.LAMBDA = 300 / s.F;

  const double h1 = s.H1 / kMetresPerKm;
  const double h2 = s.H2 / kMetresPerKm;
  s.L1 = OtherLeg(s.D1, h1);
  s.THETA1 = kHalfPi - std::atan(h1 / s.L1);

  s.H4 = s.H1 - s.H2;
  if (s.H4 == 0) s.H4 = 0.00001;
  // Two heights of opposite sign near the largest double differ by more than it holds;
  // the difference in kilometres still fits.
  const double h4 = std::isfinite(s.H4) ? s.H4 / kMetresPerKm : h1 - h2;
  s.L2 = OtherLeg(s.D2, h4);
  s.THETA2 = std::atan(h4 / s.L2);
  s.L3 = OtherLeg(s.D3, h2);

  s.THETA3 = std::atan(OverSum(h2, s.L1, s.L2));
  const double h3 = s.L1 * TAN(s.THETA3);
  s.H3 = kMetresPerKm * h3;
  s.H5 = HeldFinite(s.H1 - s.H3);

  s.THETA4 = std::atan(OverSum(h1, s.L2, s.L3));
  s.THETA5 = kHalfPi - s.THETA4;
  s.THETA6 = kHalfPi - s.THETA3;
  s.THETA7 = std::atan(h2 / s.L3);
  s.THETA9 = kHalfPi - s.THETA7;
  s.THETA10 = (kHalfPi - s.THETA5) - s.THETA2;

  const double h7 = s.L3 * TAN(s.THETA4);
  s.H7 = kMetresPerKm * h7;
  s.H6 = HeldFinite(s.H2 - s.H7);

  s.PHI1 = kPi - ((s.THETA1 + s.THETA5) + s.THETA10);
  s.PHI2 = kPi - (((s.THETA2 + s.THETA3) + s.THETA6) + s.THETA9);

  s.D4 = std::hypot(h1, s.L2 + s.L3);
  s.D5 = std::hypot(h2, s.L1 + s.L2);

  // An ineffective 2nd obstruction leaves the 1st alone between Tx and Rx.
  const bool twoEdges = s.H6 > 0;
  ParameterMagnitudes magnitudes;
  s.V1 = KnifeEdgeParameter(
      s.H5, h1 - h3, ParameterPerMetre(s.D1, twoEdges ? s.D2 : s.D4, s.LAMBDA), magnitudes.lnV1);
  s.V2 = KnifeEdgeParameter(
      s.H6, h2 - h7, ParameterPerMetre(s.D2, twoEdges ? s.D3 : s.D5, s.LAMBDA), magnitudes.lnV2);
  return magnitudes;
}

}  // namespace engine
