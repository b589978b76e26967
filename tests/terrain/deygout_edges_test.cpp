// Deygout's construction over a profile: one sharp peak is that edge's J(v); two peaks
// are today's two-edge construction on them; a third counts only above its chord.

#include "terrain/deygout_edges.h"

#include <gtest/gtest.h>

#include "methods/diffraction.h"
#include "methods/knife_edge.h"
#include "test_profiles.h"

namespace {

using namespace terrain_test;

// A flat Earth, so that the heights above the chords are the test's own sums.
constexpr double kFlatEarthKm = 1e18;

TEST(DeygoutProfile, OnOneSharpPeakIsTheExactLossOfThatEdge) {
  const auto path =
      PathOver(FlatWithPeaks(20, 0.1, 50, {{8, 120}}), 10, 10, 900, kFourThirdsRadiusKm);
  const terrain::DeygoutFigures f = terrain::Deygout(path);
  ASSERT_EQ(f.edgeCount, 1u);
  const double height = 120 + BulgeMetres(8, 12, kFourThirdsRadiusKm) - 60;
  EXPECT_NEAR(f.edges[0].edge.v, KnifeEdgeV(height, 8, 12, 900), 1e-9);
  EXPECT_NEAR(f.lossDb, methods::KnifeEdgeLossDb(KnifeEdgeV(height, 8, 12, 900)), 1e-9);
}

TEST(DeygoutProfile, OnTwoPeaksIsTheTwoEdgeConstruction) {
  // Tops 60 m and 45 m above the line between 10 m masts, at 6 and 15 km of 25 km.
  const auto path =
      PathOver(FlatWithPeaks(25, 0.5, 0, {{6, 70}, {15, 55}}), 10, 10, 400, kFlatEarthKm);
  const terrain::DeygoutFigures f = terrain::Deygout(path);
  ASSERT_EQ(f.edgeCount, 2u);
  const methods::EdgePath edges{6, 9, 10, 60, 45, 400};
  const methods::DiffractionEstimate two =
      methods::EstimateDiffraction(methods::Method::Deygout, edges);
  EXPECT_NEAR(f.lossDb, two.totalDb, 1e-9);
}

TEST(DeygoutProfile, TakesAThirdEdgeAboveItsChordAndNoMore) {
  // A main top in the middle and a lesser one on each side above the chords to it.
  const auto path = PathOver(FlatWithPeaks(30, 0.5, 0, {{5, 60}, {15, 120}, {25, 60}, {27, 30}}),
                             10, 10, 300, kFlatEarthKm);
  const terrain::DeygoutFigures f = terrain::Deygout(path);
  ASSERT_EQ(f.edgeCount, 3u);
  EXPECT_EQ(f.edges[0].edge.distanceKm, 15);
  EXPECT_EQ(f.edges[1].edge.distanceKm, 5);
  EXPECT_EQ(f.edges[2].edge.distanceKm, 25);
  // The side edge over the chord from the transmitter (10 m) to the main top (120 m).
  EXPECT_NEAR(f.edges[1].edge.heightMetres, 60 - (10 + (120 - 10) * 5 / 15.0), 1e-9);
  double sum = 0;
  for (const auto& e : f.edges) sum += methods::KnifeEdgeLossDb(e.edge.v);
  EXPECT_NEAR(f.lossDb, sum, 1e-12);
}

TEST(DeygoutProfile, WithGroundFarBelowTheLineCostsNothing) {
  const auto path = PathOver(FlatWithPeaks(8, 0.05, 100, {}), 300, 250, 1500, kFourThirdsRadiusKm);
  const terrain::DeygoutFigures f = terrain::Deygout(path);
  EXPECT_EQ(f.edgeCount, 0u);
  EXPECT_EQ(f.lossDb, 0);
}

TEST(DeygoutProfile, IsTheSameFromEitherEnd) {
  const auto path = PathOver(FlatWithPeaks(30, 0.25, 100, {{6, 190}, {13, 240}, {22, 170}}), 15, 40,
                             450, kFourThirdsRadiusKm);
  EXPECT_NEAR(terrain::Deygout(path).lossDb, terrain::Deygout(Reversed(path)).lossDb, 1e-9);
}

}  // namespace
