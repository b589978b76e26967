#pragma once

#include <array>
#include <cmath>
#include <cstddef>

/// Whether a value written in the width:decimals form certainly takes no more than its
/// width, so that the next value written in the same field covers every cell of it. A
/// minus sign is always allowed for, and the bound keeps clear of rounding up into one
/// more digit: a value near the edge, or one not finite, counts as not fitting.
inline bool CertainlyFits(double value, int width, int decimals) {
  // Checked once a key in a backlog of step keys: powers of ten from a table, not pow().
  constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const int wholeDigits = width - 1 - (decimals > 0 ? decimals + 1 : 0);
  if (wholeDigits < 1 || wholeDigits >= static_cast<int>(kPowersOfTen.size())) return false;
  return std::isfinite(value) &&
         std::fabs(value) < kPowersOfTen[static_cast<std::size_t>(wholeDigits)] - 1;
}
