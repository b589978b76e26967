// Bullington's construction on profiles whose answer is known: a single sharp peak, a
// path clear far above the ground, and the same path from its other end.

#include "terrain/bullington.h"

#include <gtest/gtest.h>

#include <cmath>

#include "methods/knife_edge.h"
#include "terrain/delta_bullington.h"
#include "test_profiles.h"

namespace {

using namespace terrain_test;

TEST(Bullington, OnOneSharpPeakIsThatEdgesParameter) {
  // 20 km of ground at 50 m, a peak of 120 m at 8 km, masts of 10 m at 900 MHz.
  const auto path =
      PathOver(FlatWithPeaks(20, 0.1, 50, {{8, 120}}), 10, 10, 900, kFourThirdsRadiusKm);
  const terrain::BullingtonFigures f = terrain::BullingtonOf(path);
  const double height = 120 + BulgeMetres(8, 12, kFourThirdsRadiusKm) - 60;
  EXPECT_FALSE(f.lineOfSight);
  EXPECT_NEAR(f.pointKm, 8, 1e-9);
  EXPECT_NEAR(f.v, KnifeEdgeV(height, 8, 12, 900), 1e-9);
  EXPECT_NEAR(f.knifeEdgeDb, terrain::ApproximateKnifeEdgeLossDb(f.v), 1e-12);
  // The recommendation's length correction: (1 - exp(-J / 6)) (10 + 0.02 d).
  EXPECT_NEAR(f.lossDb, f.knifeEdgeDb + (1 - std::exp(-f.knifeEdgeDb / 6)) * 10.4, 1e-9);
}

TEST(Bullington, AboveGroundFarBelowTheLineCostsNothing) {
  const auto path = PathOver(FlatWithPeaks(10, 0.05, 0, {}), 500, 400, 2000, kFourThirdsRadiusKm);
  const terrain::BullingtonFigures f = terrain::BullingtonOf(path);
  EXPECT_TRUE(f.lineOfSight);
  EXPECT_LT(f.v, -0.78);
  EXPECT_EQ(f.lossDb, 0);
}

TEST(Bullington, GrazingLineOfSightIsTheLargestParameterOfThePoints) {
  // A top 2 m below the line between the antennas: inside the first Fresnel zone.
  const auto path = PathOver(FlatWithPeaks(10, 0.5, 0, {{4, 28}}), 30, 30, 1000, 1e12);
  const terrain::BullingtonFigures f = terrain::BullingtonOf(path);
  EXPECT_TRUE(f.lineOfSight);
  EXPECT_NEAR(f.v, KnifeEdgeV(-2, 4, 6, 1000), 1e-6);
  EXPECT_GT(f.lossDb, 0);
}

TEST(Bullington, IsTheSameFromEitherEnd) {
  auto path = PathOver(FlatWithPeaks(30, 0.25, 100, {{6, 190}, {13, 240}, {22, 170}}), 15, 40, 450,
                       kFourThirdsRadiusKm);
  const terrain::BullingtonFigures there = terrain::BullingtonOf(path);
  const terrain::BullingtonFigures back = terrain::BullingtonOf(Reversed(path));
  EXPECT_NEAR(there.lossDb, back.lossDb, 1e-9);
  EXPECT_NEAR(there.v, back.v, 1e-9);
  EXPECT_NEAR(there.pointKm, 30 - back.pointKm, 1e-9);
}

TEST(ApproximateKnifeEdgeLoss, StaysWithinAFractionOfADecibelOfTheExactLoss) {
  for (double v = -0.7; v <= 10; v += 0.1)
    EXPECT_NEAR(terrain::ApproximateKnifeEdgeLossDb(v), methods::KnifeEdgeLossDb(v), 0.5) << v;
  EXPECT_EQ(terrain::ApproximateKnifeEdgeLossDb(-0.78), 0);
  EXPECT_NEAR(terrain::ApproximateKnifeEdgeLossDb(0), 6.03, 0.01);
}

}  // namespace
