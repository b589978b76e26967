// The delta-Bullington method on paths whose answer is known: a smooth spherical Earth
// (where the profile's own Bullington loss and the smooth path's cancel), ground far
// below the line, a path seen from either end, and the physics of sea paths.

#include "terrain/delta_bullington.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "terrain/spherical_earth.h"
#include "test_profiles.h"

namespace {

using namespace terrain_test;
using terrain::Polarisation;
using terrain::Zone;

TEST(DeltaBullington, OverASmoothEarthIsTheSphericalEarthLoss) {
  // 60 km of sea-level ground beyond the horizon of two 20 m masts.
  const auto path = PathOver(FlatWithPeaks(60, 0.1, 0, {}), 20, 20, 600, kFourThirdsRadiusKm);
  const terrain::DeltaBullingtonFigures f = terrain::DeltaBullington(path);
  EXPECT_FALSE(f.actual.lineOfSight);
  EXPECT_EQ(f.modified.txMetres, 20);
  EXPECT_EQ(f.modified.rxMetres, 20);
  EXPECT_EQ(f.actual.lossDb, f.smoothBullingtonDb);
  EXPECT_GT(f.sphericalEarthDb, f.smoothBullingtonDb);
  EXPECT_EQ(f.lossDb, f.sphericalEarthDb);
}

TEST(DeltaBullington, WithGroundFarBelowTheLineCostsNothing) {
  const auto path = PathOver(FlatWithPeaks(8, 0.05, 100, {}), 300, 250, 1500, kFourThirdsRadiusKm);
  const terrain::DeltaBullingtonFigures f = terrain::DeltaBullington(path);
  EXPECT_EQ(f.actual.lossDb, 0);
  EXPECT_EQ(f.smoothBullingtonDb, 0);
  EXPECT_EQ(f.sphericalEarthDb, 0);
  EXPECT_EQ(f.lossDb, 0);
}

TEST(DeltaBullington, IsTheSameFromEitherEnd) {
  auto path = PathOver(FlatWithPeaks(45, 0.05, 200, {{9, 320}, {27, 290}}), 25, 12, 800,
                       kFourThirdsRadiusKm);
  path.profile.zones.assign(path.profile.distanceKm.size(), Zone::Land);
  for (std::size_t i = 600; i < path.profile.zones.size(); ++i) path.profile.zones[i] = Zone::Sea;
  const terrain::DeltaBullingtonFigures there = terrain::DeltaBullington(path);
  const terrain::DeltaBullingtonFigures back = terrain::DeltaBullington(Reversed(path));
  EXPECT_NEAR(there.actual.lossDb, back.actual.lossDb, 1e-9);
  EXPECT_NEAR(there.sphericalEarthDb, back.sphericalEarthDb, 1e-9);
  EXPECT_NEAR(there.lossDb, back.lossDb, 1e-9);
  EXPECT_NEAR(there.modified.txMetres, back.modified.rxMetres, 1e-9);
}

TEST(DeltaBullington, ModifiedHeightsFollowTheLeastSquaresGround) {
  // Ground rising evenly from 100 m to 400 m: the fitted surface is the ground itself.
  terrain::Profile slope;
  for (int i = 0; i <= 100; ++i) {
    slope.distanceKm.push_back(i * 0.3);
    slope.heightMetres.push_back(100 + 3 * i);
  }
  const auto path = PathOver(slope, 10, 30, 900, kFourThirdsRadiusKm);
  const terrain::ModifiedHeights h = terrain::ModifiedHeightsOf(path);
  EXPECT_NEAR(h.txMetres, 10, 1e-9);
  EXPECT_NEAR(h.rxMetres, 30, 1e-9);
}

TEST(SphericalEarth, FirstTermMatchesTheRecommendationsWorkedFigures) {
  // The distance and height terms F(X), G(Yt), G(Yr) the ITU's own worked figures give
  // for a land path of 83.08 km with an effective radius of 8500 km (c = 3e8 m/s there).
  struct Row {
    double frequencyMhz, txMetres, rxMetres, distanceTerm, txTerm, rxTerm;
  };
  const Row rows[] = {{1000, 211.3366061, 30, -59.40894528, 39.52373705, 4.536624536},
                      {2500, 233.4945304, 10, -85.5189285, 62.46549974, -0.643878137}};
  for (const Row& r : rows) {
    const terrain::SmoothPath path{
        83.07993853, r.txMetres, r.rxMetres, 8500, r.frequencyMhz, 0, Polarisation::Horizontal};
    EXPECT_NEAR(terrain::FirstTermLossDb(path, 8500), -r.distanceTerm - r.txTerm - r.rxTerm, 0.01)
        << r.frequencyMhz;
  }
}

TEST(SphericalEarth, MixedPathLiesBetweenItsLandAndSeaLosses) {
  for (const Polarisation polarisation : {Polarisation::Horizontal, Polarisation::Vertical}) {
    terrain::SmoothPath path{100, 30, 30, kFourThirdsRadiusKm, 200, 0, polarisation};
    const double land = terrain::SphericalEarthLossDb(path);
    path.seaFraction = 1;
    const double sea = terrain::SphericalEarthLossDb(path);
    path.seaFraction = 0.5;
    const double mixed = terrain::SphericalEarthLossDb(path);
    EXPECT_NE(land, sea);
    EXPECT_GT(mixed, std::min(land, sea));
    EXPECT_LT(mixed, std::max(land, sea));
  }
}

TEST(SphericalEarth, GrowsWithDistanceBeyondTheHorizon) {
  double previous = 0;
  for (double d = 60; d <= 200; d += 20) {
    const double loss = terrain::SphericalEarthLossDb(
        {d, 20, 20, kFourThirdsRadiusKm, 1000, 0, Polarisation::Horizontal});
    EXPECT_GT(loss, previous) << d;
    previous = loss;
  }
}

}  // namespace
