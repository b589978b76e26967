#pragma once

// Forms of the engine's formulas that give the same value as the direct expressions on
// ordinary paths but neither overflow nor cancel for the largest distances, heights,
// frequencies, gains and powers that the input bounds let through.

#include <cfloat>
#include <cmath>
#include <numbers>

#include "numeric/math.h"

namespace engine {

using numeric::HeldFinite;
using numeric::IsNormalPositive;
using numeric::kHalfPi;
using numeric::kPi;

/// sqrt(hyp^2 - leg^2) for |leg| < hyp: neither square can overflow, and the difference
/// does not cancel when the leg is nearly as long as the hypotenuse.
inline double OtherLeg(double hyp, double leg) {
  const double r = leg / hyp;
  return hyp * std::sqrt((1 - r) * (1 + r));
}

/// x / (a + b) for positive a and b, also when their sum exceeds the double range.
inline double OverSum(double x, double a, double b) {
  const double sum = a + b;
  if (std::isfinite(sum)) return x / sum;
  return (x / 2) / (a / 2 + b / 2);
}

/// ln(a + b + c) for positive terms, also when their sum exceeds the double range.
inline double LnSum(double a, double b, double c) {
  const double sum = a + b + c;
  if (std::isfinite(sum)) return std::log(sum);
  return std::log(a / 4 + b / 4 + c / 4) + 2 * std::numbers::ln2;
}

/// ln(sqrt(x^2 + 1) + x). Below zero it is taken as -ln(sqrt(x^2 + 1) - x), since the
/// direct sum cancels to 0 there; far from zero as ln 2 + ln|x|, since the square would
/// overflow (the neglected term is below 1e-300).
inline double LnRootPlus(double x) {
  const double size = std::fabs(x);
  const double ln = size < 1e150 ? std::log(std::sqrt(size * size + 1) + size)
                                 : std::numbers::ln2 + std::log(size);
  return x < 0 ? -ln : ln;
}

}  // namespace engine
