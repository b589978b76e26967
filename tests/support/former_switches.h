#pragma once

// Paths on both sides of every place where a closed form of the methods used to change
// formula at once: for the continuity tests and for the accuracy report, which gives the
// size of what is left there.

#include <cmath>
#include <string>
#include <vector>

#include "methods/diffraction.h"
#include "methods/knife_edge.h"
#include "methods/path_helpers.h"
#include "support/edge_parameters.h"

namespace support {

/// The parameter v at which the exact knife-edge loss is lossDb, by bisection on [0, 100].
inline double ParameterOfLoss(double lossDb) {
  double lo = 0, hi = 100;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (methods::KnifeEdgeLossDb(mid) < lossDb ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

/// A former switch: the path just on one side and just on the other, a step of about
/// 1e-7 in the parameter that decided, or 0.1 mm in a height.
struct Crossing {
  std::string what;
  methods::EdgePath below, above;
  bool splitKept = true;  ///< false where the main edge changes: the sum holds, the split not
};

/// The heights that give both tops the same parameter t over the whole path (Deygout's
/// main edge changes there): h1 = t sqrt(a (b + c) / (2 (a + b + c) / lambda)), and h2
/// likewise with c (a + b).
inline methods::EdgePath EqualWholeParameters(methods::EdgePath p, double t) {
  const double lambda = methods::WavelengthMetres(p.frequencyMhz);
  const double a = 1000 * p.span1Km, b = 1000 * p.span2Km, c = 1000 * p.span3Km;
  const double scale = t / std::sqrt(2 / lambda * (a + b + c));
  p.h1Metres = scale * std::sqrt(a * (b + c));
  p.h2Metres = scale * std::sqrt(c * (a + b));
  return p;
}

inline std::vector<Crossing> FormerSwitches() {
  const double e = 1e-7, v15 = ParameterOfLoss(15);
  const methods::EdgePath close{5, 0.5, 5, 0, 0, 1000}, wide{10, 5, 10, 0, 0, 100};
  const methods::EdgePath roof{2, 0.02, 3, 0, 0, 2000}, lopsided{1, 3, 9, 0, 0, 600};
  std::vector<Crossing> rows = {
      // Epstein-Peterson's construction: a top crosses the line joining its neighbours.
      {"5, 0.5, 5 km, 1000 MHz: the 2nd top crosses its line, the 1st at v1 = 3",
       WithParameters(close, 3, -e), WithParameters(close, 3, e)},
      {"10, 5, 10 km, 100 MHz: the 1st top crosses its line, the 2nd at v2 = 0.7",
       WithParameters(wide, -e, 0.7), WithParameters(wide, e, 0.7)},
      {"1, 3, 9 km, 600 MHz: the 2nd top crosses its line, the 1st at v1 = 5",
       WithParameters(lopsided, 5, -e), WithParameters(lopsided, 5, e)},
      // The spacing correction's 15 dB.
      {"2, 0.02, 3 km (a 20 m roof), 2000 MHz: the 1st edge reaches 15 dB",
       WithParameters(roof, v15 - e, v15 + 1), WithParameters(roof, v15 + e, v15 + 1)},
      {"10, 5, 10 km, 100 MHz: the 2nd edge reaches 15 dB", WithParameters(wide, v15 + 2, v15 - e),
       WithParameters(wide, v15 + 2, v15 + e)},
      // P.526's predominant edge: both tops cross the line between the antennas together,
      // the main one crosses it with the other below, and the main edge changes.
      {"5, 0.5, 5 km, 1000 MHz: both tops cross the line between the antennas (+-1 mm)",
       {5, 0.5, 5, -0.001, -0.001, 1000},
       {5, 0.5, 5, 0.001, 0.001, 1000}},
      {"2, 1, 4 km, 3000 MHz: both tops cross that line, the 2nd twice as fast",
       {2, 1, 4, -1e-4, -2e-4, 3000},
       {2, 1, 4, 1e-4, 2e-4, 3000}},
      {"5, 0.5, 5 km, 1000 MHz: the 2nd top crosses that line (+-1 um), the 1st 1 mm above",
       {5, 0.5, 5, 0.001, -1e-6, 1000},
       {5, 0.5, 5, 0.001, 1e-6, 1000}},
      {"5, 2, 5 km, 1000 MHz: the 1st top crosses that line, the 2nd 20 m below it",
       {5, 2, 5, -1e-4, -20, 1000},
       {5, 2, 5, 1e-4, -20, 1000}},
  };
  const struct {
    double t;
    const char* what;
  } kSwaps[] = {
      {-0.5, "1, 3, 9 km, 600 MHz: the main edge changes, both tops below the line (-0.5)"},
      {0.4, "1, 3, 9 km, 600 MHz: the main edge changes, both tops at 0.4 over the whole path"},
      {2.0, "1, 3, 9 km, 600 MHz: the main edge changes, both tops at 2 over the whole path"},
  };
  for (const auto& swap : kSwaps) {
    const methods::EdgePath atSwap = EqualWholeParameters(lopsided, swap.t);
    Crossing row{swap.what, atSwap, atSwap, false};
    row.below.h1Metres -= 1e-4;
    row.above.h1Metres += 1e-4;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace support
