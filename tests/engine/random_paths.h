#pragma once

// Seeded random paths, bounded the way the calculator bounds them before it computes.

#include <algorithm>
#include <cmath>
#include <random>

#include "model/input_bounds.h"
#include "model/path_inputs.h"

namespace engine_test {

/// The nine inputs of a path; the gains default to isotropic antennas.
inline PathInputs Path(double d1, double d2, double d3, double h1, double h2, double f,
                       double gt = 1, double gr = 1, double watts = 100) {
  return {d1, d2, d3, h1, h2, f, gt, gr, watts};
}

inline PathInputs Bounded(PathInputs in) {
  bounds::Bound(in);
  return in;
}

class RandomPaths {
 public:
  explicit RandomPaths(unsigned seed) : engine_(seed) {}

  /// A path such as a user would enter: tens of metres to kilometres of height over
  /// distances of 0.5 to 200 km, either sign, VHF to microwave, and no slant distance
  /// within a fifth of the height it spans.
  PathInputs Ordinary() {
    const double d1 = Uniform(0.5, 200), d3 = Uniform(0.5, 200);
    const double h1 = Signed(Uniform(5, 0.8 * d1 * 1000)), h2 = Signed(Uniform(5, 0.8 * d3 * 1000));
    const double d2 = std::max(Uniform(0.5, 200), std::fabs(h1 - h2) / 800);
    return Bounded(Path(d1, d2, d3, h1, h2, Uniform(1, 20000), Uniform(0.5, 50), Uniform(0.5, 50),
                        Uniform(0.001, 10000)));
  }

  /// Any magnitude from tiny to near the largest double, in both signs where a sign is
  /// allowed; the power may be negative or zero.
  PathInputs Extreme(double largest = 300) {
    return Bounded(Path(Magnitude(-4, largest), Magnitude(-4, largest), Magnitude(-4, largest),
                        Signed(Magnitude(-320, largest)), Signed(Magnitude(-320, largest)),
                        Magnitude(-3, largest), Magnitude(-2, largest), Magnitude(-2, largest),
                        Power(largest)));
  }

  /// A path on which the bounds put two tops and an end on one straight line: one
  /// height held at 999.999 m per km of its slant distance and D2 held at the height
  /// difference over 999.999, the two legs then equally steep. With secondTop, the 2nd
  /// top lies on the line from the 1st top to the receiver; else the 1st top on the line
  /// from the transmitter to the 2nd top. Either sign of heights.
  PathInputs HeldCollinear(bool secondTop) {
    PathInputs in = Path(Uniform(0.5, 50), 0, Uniform(0.5, 50), 0, 0, Uniform(1, 20000));
    const double sign = std::bernoulli_distribution(0.5)(engine_) ? 1 : -1;
    double& heldSlant = secondTop ? in.d3Km : in.d1Km;
    double& otherSlant = secondTop ? in.d1Km : in.d3Km;
    double& held = secondTop ? in.h2Metres : in.h1Metres;
    double& other = secondTop ? in.h1Metres : in.h2Metres;
    held = sign * Uniform(1.0, 3.0) * 1000 * heldSlant;  // beyond the bound: held there
    other = sign * Uniform(1.05, 3.0) * bounds::kHeightCeilingFactor * heldSlant;
    otherSlant = std::max(otherSlant, std::fabs(other) / 999);  // the other height kept
    PathInputs heights = Bounded(in);
    in.d2Km = Uniform(0.01, 0.99) * std::fabs(heights.h1Metres - heights.h2Metres) / 1000;
    return Bounded(in);
  }

  /// A power of any size and sign, or none.
  double Power(double largest) {
    const int kind = std::uniform_int_distribution<int>(0, 5)(engine_);
    if (kind == 0) return 0;
    const double watts = Magnitude(-320, largest);
    return kind == 1 ? -watts : watts;
  }

  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(engine_);
  }

  /// 10^e for e uniform between the two decimal exponents, with an occasional largest or
  /// least value itself.
  double Magnitude(double leastExponent, double largestExponent) {
    const int pick = std::uniform_int_distribution<int>(0, 9)(engine_);
    if (pick == 0) return std::pow(10.0, largestExponent) * 1.79;
    if (pick == 1) return std::pow(10.0, leastExponent);
    return std::pow(10.0, Uniform(leastExponent, largestExponent));
  }

  double Signed(double x) { return std::bernoulli_distribution(0.3)(engine_) ? -x : x; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine_test
