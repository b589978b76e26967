// The two dominant edges of a profile, and the two-edge path they hand to the methods.

#include "terrain/dominant_edges.h"

#include <gtest/gtest.h>

#include "methods/diffraction.h"
#include "test_profiles.h"

namespace {

using namespace terrain_test;

constexpr double kFlatEarthKm = 1e18;

TEST(DominantEdges, OfTwoPeaksAreThePeaksOverTheLineBetweenTheAntennas) {
  // The main top at 15 km leaves 15 km to the transmitter and 10 km to the receiver: the
  // second edge comes from the longer side.
  const auto path =
      PathOver(FlatWithPeaks(25, 0.5, 0, {{6, 70}, {15, 90}, {20, 60}}), 10, 10, 400, kFlatEarthKm);
  const terrain::DominantEdges edges = terrain::DominantEdgesOf(path);
  EXPECT_EQ(edges.main.distanceKm, 15);
  EXPECT_EQ(edges.main.groundMetres, 90);
  EXPECT_NEAR(edges.main.heightMetres, 80, 1e-9);
  EXPECT_NEAR(edges.main.v, KnifeEdgeV(80, 15, 10, 400), 1e-9);
  ASSERT_TRUE(edges.second.has_value());
  EXPECT_EQ(edges.second->distanceKm, 6);
  EXPECT_NEAR(edges.second->heightMetres, 60, 1e-9);
  EXPECT_NEAR(edges.second->v, KnifeEdgeV(60, 6, 19, 400), 1e-9);
}

// Over a curved Earth the edge stands on its ground raised by the bulge, which is also
// what its height above the chord counts from.
TEST(DominantEdges, StandOnTheGroundRaisedByTheEarthsBulge) {
  constexpr double kRadiusKm = 8495;
  const auto path = PathOver(FlatWithPeaks(25, 0.5, 0, {{15, 90}}), 10, 10, 400, kRadiusKm);
  const terrain::DominantEdges edges = terrain::DominantEdgesOf(path);
  const double bulge = 15.0 * 10.0 / (2 * kRadiusKm) * 1000;
  EXPECT_EQ(edges.main.groundMetres, 90);
  EXPECT_NEAR(edges.main.raisedMetres, 90 + bulge, 1e-9);
  EXPECT_NEAR(edges.main.heightMetres, 80 + bulge, 1e-9);
}

TEST(DominantEdges, TakeTheShorterSideWhenTheLongerHasNothingAboveItsChord) {
  const auto path =
      PathOver(FlatWithPeaks(25, 0.5, 0, {{15, 90}, {20, 60}}), 10, 10, 400, kFlatEarthKm);
  const terrain::DominantEdges edges = terrain::DominantEdgesOf(path);
  ASSERT_TRUE(edges.second.has_value());
  EXPECT_EQ(edges.second->distanceKm, 20);
}

TEST(DominantEdges, OfOnePeakAreThatEdgeAlone) {
  const auto path = PathOver(FlatWithPeaks(25, 0.5, 0, {{15, 90}}), 10, 10, 400, kFlatEarthKm);
  const terrain::DominantEdges edges = terrain::DominantEdgesOf(path);
  EXPECT_EQ(edges.main.distanceKm, 15);
  EXPECT_FALSE(edges.second.has_value());
}

TEST(DominantEdges, HandTheTwoEdgeMethodsTheTwoEdgePathTheyStandFor) {
  // Tops 60 m and 45 m above the line at 6 and 15 km of 25 km: the same path as
  // compute gets from D1 to H2 for it.
  const auto path =
      PathOver(FlatWithPeaks(25, 0.5, 0, {{6, 70}, {15, 55}}), 10, 10, 400, kFlatEarthKm);
  const methods::EdgePath two = terrain::TwoEdgePath(terrain::DominantEdgesOf(path), path);
  const methods::EdgePath expected{6, 9, 10, 60, 45, 400};
  EXPECT_NEAR(two.span1Km, expected.span1Km, 1e-12);
  EXPECT_NEAR(two.span2Km, expected.span2Km, 1e-12);
  EXPECT_NEAR(two.span3Km, expected.span3Km, 1e-12);
  EXPECT_NEAR(two.h1Metres, expected.h1Metres, 1e-9);
  EXPECT_NEAR(two.h2Metres, expected.h2Metres, 1e-9);
  for (const auto& [method, name] : methods::kMethodNames)
    EXPECT_NEAR(methods::EstimateDiffraction(method, two).totalDb,
                methods::EstimateDiffraction(method, expected).totalDb, 1e-6)
        << name;
}

}  // namespace
