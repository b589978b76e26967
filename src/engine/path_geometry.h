#pragma once

// The construction of the path, inline so that Compute keeps its intermediates in
// registers instead of copying a record of them (a twentieth of its time). Construct
// (construction.h) is the same construction, for the engine's tests.

#include <algorithm>
#include <cmath>

#include "engine/construction.h"
#include "engine/engine_constants.h"
#include "engine/overflow_safe_math.h"

namespace engine::geometry {

/// sqrt((1/a + 1/b) / 500 / lambda): the knife-edge parameter per metre of height for
/// neighbours a and b km away. Where the quotient would fall among the subnormals (very
/// long distances) or overflow (a neighbour a few metres away at the highest frequencies),
/// it is scaled by a power of 4 whose root is then taken out exactly.
inline double ParameterPerMetre(double aKm, double bKm, double lambda) {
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
inline double KnifeEdgeParameter(double hMetres, double hKm, double perMetre, double& lnMagnitude) {
  const double v = hMetres * perMetre;
  if (std::isfinite(v)) return v;
  lnMagnitude = std::log(std::fabs(hKm)) + std::log(kMetresPerKm * perMetre);
  return std::copysign(std::exp(lnMagnitude), hKm);
}

/// How many times the unit roundoff a leg sqrt(D^2 - h^2) of rise h may be off: the
/// cancellation grows as (h/l)^2, which is large where a height is held near its slant
/// distance or the tops are held their height difference apart.
inline double LegConditioning(double legKm, double riseKm) {
  const double steepness = riseKm / legKm;
  return 2 * steepness * steepness + 3;
}

/// How many times the unit roundoff tan(atan(x)) may be off, atan(x) being rounded first:
/// atan(x) (x + 1/x), of which the 1/x part is at most 1; the sine and cosine add 2.
inline double TangentConditioning(double x, double angle) {
  return std::fabs(angle * x) + 3;
}

/// The margin of a top of height topKm above a line passing lineKm high there, in metres.
/// Round numbers often put a top exactly on its line; the difference then comes out as a
/// few units in the last place of either sign, and is taken as the 0 it is. Where the
/// line's height comes from steep legs or an angle near a right angle, its rounding error
/// is many more units (lineConditioning() of them, worked out only when needed), and a
/// margin within that error is 0 too: a path the bounds made collinear then has a margin
/// of exactly 0 whatever its last bits.
template <class Conditioning>
inline double Margin(double topMetres, double topKm, double lineKm, Conditioning lineConditioning) {
  const double margin = HeldFinite(topMetres - kMetresPerKm * lineKm);
  const double marginKm = std::fabs(margin / kMetresPerKm);
  const double scale = std::max(std::fabs(topKm), std::fabs(lineKm));
  if (marginKm <= kMarginRoundingFraction * scale) return 0.0;
  if (marginKm > kConditionedMarginScreen * scale) return margin;
  const double noise = kConditionedRoundingFraction * std::fabs(lineKm) * lineConditioning();
  return marginKm <= noise ? 0.0 : margin;
}

inline double Tangent(double x) {
  return std::sin(x) / std::cos(x);
}

// The geometry is worked in kilometres throughout, heights included, so that products
// of a distance with 1000 cannot overflow; the metre figures are formed from it.
[[gnu::always_inline]] inline Construction Build(const PathInputs& in) {
  Construction c;
  c.lambda = kWavelengthMetresMhz / in.frequencyMhz;

  const double h1 = in.h1Metres / kMetresPerKm;
  const double h2 = in.h2Metres / kMetresPerKm;
  c.l1 = OtherLeg(in.d1Km, h1);
  c.theta1 = kHalfPi - std::atan(h1 / c.l1);

  c.h4 = in.h1Metres - in.h2Metres;
  if (c.h4 == 0) c.h4 = kLevelTopsDifferenceMetres;
  // Two heights of opposite sign near the largest double differ by more than it holds;
  // the difference in kilometres still fits.
  const double h4 = std::isfinite(c.h4) ? c.h4 / kMetresPerKm : h1 - h2;
  c.l2 = OtherLeg(in.d2Km, h4);
  c.theta2 = std::atan(h4 / c.l2);
  c.l3 = OtherLeg(in.d3Km, h2);

  c.theta3 = std::atan(OverSum(h2, c.l1, c.l2));
  const double h3 = c.l1 * Tangent(c.theta3);
  c.h3 = kMetresPerKm * h3;
  c.h5 = Margin(in.h1Metres, h1, h3, [&] {
    return 2 * LegConditioning(c.l1, h1) + LegConditioning(c.l2, h4) +
           TangentConditioning(OverSum(h2, c.l1, c.l2), c.theta3) + 1;
  });

  c.theta4 = std::atan(OverSum(h1, c.l2, c.l3));
  c.theta5 = kHalfPi - c.theta4;
  c.theta6 = kHalfPi - c.theta3;
  c.theta7 = std::atan(h2 / c.l3);
  c.theta9 = kHalfPi - c.theta7;
  c.theta10 = (kHalfPi - c.theta5) - c.theta2;

  const double h7 = c.l3 * Tangent(c.theta4);
  c.h7 = kMetresPerKm * h7;
  c.h6 = Margin(in.h2Metres, h2, h7, [&] {
    return 2 * LegConditioning(c.l3, h2) + LegConditioning(c.l2, h4) +
           TangentConditioning(OverSum(h1, c.l2, c.l3), c.theta4) + 1;
  });

  c.phi1 = kPi - ((c.theta1 + c.theta5) + c.theta10);
  c.phi2 = kPi - (((c.theta2 + c.theta3) + c.theta6) + c.theta9);

  c.d4 = std::hypot(h1, c.l2 + c.l3);
  c.d5 = std::hypot(h2, c.l1 + c.l2);

  // An ineffective 2nd obstruction leaves the 1st alone between Tx and Rx.
  c.twoEdges = c.h6 > 0;
  c.v1 = KnifeEdgeParameter(
      c.h5, h1 - h3, ParameterPerMetre(in.d1Km, c.twoEdges ? in.d2Km : c.d4, c.lambda), c.lnV1);
  c.v2 = KnifeEdgeParameter(
      c.h6, h2 - h7, ParameterPerMetre(in.d2Km, c.twoEdges ? in.d3Km : c.d5, c.lambda), c.lnV2);
  return c;
}

}  // namespace engine::geometry
