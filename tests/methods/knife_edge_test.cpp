// The exact knife-edge loss and the Fresnel integrals behind it, against tabulated values
// and the closed forms the loss must reach.

#include "methods/knife_edge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using methods::FresnelIntegrals;
using methods::KnifeEdgeLossDb;

struct FresnelRow {
  double x, c, s;
};

// Abramowitz and Stegun, table 7.7, to the seven decimals printed there.
constexpr FresnelRow kTable77[] = {
    {0.5, 0.4923442, 0.0647324}, {1.0, 0.7798934, 0.4382591}, {1.5, 0.4452612, 0.6975050},
    {2.0, 0.4882534, 0.3434157}, {2.5, 0.4574130, 0.6191818}, {3.0, 0.6057208, 0.4963130},
    {4.0, 0.4984260, 0.4205158}, {5.0, 0.5636312, 0.4991914},
};

TEST(FresnelIntegrals, MatchAbramowitzStegunTable77AndAreOdd) {
  for (const FresnelRow& row : kTable77) {
    const methods::FresnelPair at = FresnelIntegrals(row.x);
    const methods::FresnelPair mirrored = FresnelIntegrals(-row.x);
    EXPECT_NEAR(at.c, row.c, 5e-8) << "C(" << row.x << ")";
    EXPECT_NEAR(at.s, row.s, 5e-8) << "S(" << row.x << ")";
    EXPECT_DOUBLE_EQ(mirrored.c, -at.c) << row.x;
    EXPECT_DOUBLE_EQ(mirrored.s, -at.s) << row.x;
  }
}

// The recommendation's form from C and S, which the loss takes through the Faddeeva
// function instead: the two must agree wherever the direct form does not cancel.
double LossFromFresnelIntegrals(double v) {
  const methods::FresnelPair f = FresnelIntegrals(v);
  const double size = std::hypot(1 - f.c - f.s, f.c - f.s) / 2;
  return -20 * std::log10(size);
}

TEST(KnifeEdgeLoss, AgreesWithTheFormFromTheFresnelIntegrals) {
  for (double v = -8; v <= 30; v += 0.37) {
    EXPECT_NEAR(KnifeEdgeLossDb(v), LossFromFresnelIntegrals(v), 1e-9) << "v = " << v;
  }
}

TEST(KnifeEdgeLoss, ReachesItsClosedFormsAndDipsBelowZero) {
  // Grazing: half the field, 20 log10 2.
  EXPECT_NEAR(KnifeEdgeLossDb(0.0), 20 * std::log10(2.0), 1e-12);
  // Far above: the field is sqrt(2) / (2 pi v), so J -> 20 log10(sqrt(2) pi v); the next
  // term is of order 1/v^2. Continuous where the asymptotic form takes over at 1e150.
  for (double v : {1e4, 1e8, 1e149, 2e150, 1e300}) {
    EXPECT_NEAR(KnifeEdgeLossDb(v), 20 * std::log10(std::numbers::sqrt2 * std::numbers::pi * v),
                1e-6)
        << "v = " << v;
  }
  // A parameter beyond the double range keeps its size in its logarithm.
  const double lnSize = 1000;
  EXPECT_NEAR(
      KnifeEdgeLossDb(methods::Parameter{HUGE_VAL, lnSize}),
      20 * std::log10(std::numbers::sqrt2 * std::numbers::pi) + 20 * lnSize / std::numbers::ln10,
      1e-9);
  // Far below: free space, with ripples of about 2/|v| dB.
  for (double v : {-1e3, -1e6, -1e151, -HUGE_VAL}) {
    EXPECT_NEAR(KnifeEdgeLossDb(methods::Parameter{v, 1e6}), 0, 3 / std::fabs(v)) << v;
  }
  // The lit-side gain: the least loss lies near v = -1.2, at about -1.4 dB.
  double least = 0, where = 0;
  for (double v = -3; v <= 0; v += 0.001) {
    if (KnifeEdgeLossDb(v) < least) least = KnifeEdgeLossDb(v), where = v;
  }
  EXPECT_NEAR(where, -1.2, 0.05);
  EXPECT_NEAR(least, -1.4, 0.05);
}

}  // namespace
