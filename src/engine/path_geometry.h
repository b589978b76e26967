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
  c.wavelengthMetres = kWavelengthMetresMhz / in.frequencyMhz;

  const double top1Km = in.h1Metres / kMetresPerKm;
  const double top2Km = in.h2Metres / kMetresPerKm;
  c.legTxTop1Km = OtherLeg(in.d1Km, top1Km);
  c.top1VerticalToTx = kHalfPi - std::atan(top1Km / c.legTxTop1Km);

  c.topsDifferenceMetres = in.h1Metres - in.h2Metres;
  if (c.topsDifferenceMetres == 0) c.topsDifferenceMetres = kLevelTopsDifferenceMetres;
  // Two heights of opposite sign near the largest double differ by more than it holds;
  // the difference in kilometres still fits.
  const double topsDifferenceKm = std::isfinite(c.topsDifferenceMetres)
                                      ? c.topsDifferenceMetres / kMetresPerKm
                                      : top1Km - top2Km;
  c.legTop1Top2Km = OtherLeg(in.d2Km, topsDifferenceKm);
  c.slopeTop1Top2 = std::atan(topsDifferenceKm / c.legTop1Top2Km);
  c.legTop2RxKm = OtherLeg(in.d3Km, top2Km);

  c.elevationTop2FromTx = std::atan(OverSum(top2Km, c.legTxTop1Km, c.legTop1Top2Km));
  const double lineAtTop1Km = c.legTxTop1Km * Tangent(c.elevationTop2FromTx);
  c.lineTxTop2AtTop1Metres = kMetresPerKm * lineAtTop1Km;
  c.margin1Metres = Margin(in.h1Metres, top1Km, lineAtTop1Km, [&] {
    return 2 * LegConditioning(c.legTxTop1Km, top1Km) +
           LegConditioning(c.legTop1Top2Km, topsDifferenceKm) +
           TangentConditioning(OverSum(top2Km, c.legTxTop1Km, c.legTop1Top2Km),
                               c.elevationTop2FromTx) +
           1;
  });

  c.elevationTop1FromRx = std::atan(OverSum(top1Km, c.legTop1Top2Km, c.legTop2RxKm));
  c.top1VerticalToRx = kHalfPi - c.elevationTop1FromRx;
  c.top2VerticalToTx = kHalfPi - c.elevationTop2FromTx;
  c.elevationTop2FromRx = std::atan(top2Km / c.legTop2RxKm);
  c.top2VerticalToRx = kHalfPi - c.elevationTop2FromRx;
  c.top1RxToTop2 = (kHalfPi - c.top1VerticalToRx) - c.slopeTop1Top2;

  const double lineAtTop2Km = c.legTop2RxKm * Tangent(c.elevationTop1FromRx);
  c.lineTop1RxAtTop2Metres = kMetresPerKm * lineAtTop2Km;
  c.margin2Metres = Margin(in.h2Metres, top2Km, lineAtTop2Km, [&] {
    return 2 * LegConditioning(c.legTop2RxKm, top2Km) +
           LegConditioning(c.legTop1Top2Km, topsDifferenceKm) +
           TangentConditioning(OverSum(top1Km, c.legTop1Top2Km, c.legTop2RxKm),
                               c.elevationTop1FromRx) +
           1;
  });

  // Each bending angle is pi less the angle at its top between the lines to its two
  // neighbours, summed from the vertical.
  c.bendingAtTop1 = kPi - ((c.top1VerticalToTx + c.top1VerticalToRx) + c.top1RxToTop2);
  c.bendingAtTop2 =
      kPi - (((c.slopeTop1Top2 + c.elevationTop2FromTx) + c.top2VerticalToTx) + c.top2VerticalToRx);

  c.chordTop1RxKm = std::hypot(top1Km, c.legTop1Top2Km + c.legTop2RxKm);
  c.chordTxTop2Km = std::hypot(top2Km, c.legTxTop1Km + c.legTop1Top2Km);

  // An ineffective 2nd obstruction leaves the 1st alone between Tx and Rx.
  c.twoEdges = c.margin2Metres > 0;
  c.v1 = KnifeEdgeParameter(
      c.margin1Metres, top1Km - lineAtTop1Km,
      ParameterPerMetre(in.d1Km, c.twoEdges ? in.d2Km : c.chordTop1RxKm, c.wavelengthMetres),
      c.lnV1);
  c.v2 = KnifeEdgeParameter(
      c.margin2Metres, top2Km - lineAtTop2Km,
      ParameterPerMetre(in.d2Km, c.twoEdges ? in.d3Km : c.chordTxTop2Km, c.wavelengthMetres),
      c.lnV2);
  return c;
}

}  // namespace engine::geometry
