#pragma once

// The numeric helpers that more than one library needs, each defined once here.

#include <cfloat>
#include <cmath>
#include <numbers>

namespace numeric {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;

/// True for a finite double that is not subnormal: a quotient or root of it keeps full
/// precision.
inline bool IsNormalPositive(double x) {
  return x >= DBL_MIN && x <= DBL_MAX;
}

/// A result whose true value lies beyond the double range is held at the largest finite
/// value of its sign, so that every face shows digits, never infinity.
inline double HeldFinite(double x) {
  return std::isinf(x) ? std::copysign(DBL_MAX, x) : x;
}

}  // namespace numeric
