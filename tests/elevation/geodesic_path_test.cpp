#include "elevation/geodesic_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "elevation/elevation_error.h"

namespace elevation {
namespace {

double Inverse(GeoPoint a, GeoPoint b) {
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latDeg, a.lonDeg, b.latDeg, b.lonDeg, s12);
  return s12;
}

struct SampledPath {
  const char* what;
  GeoPoint tx;
  GeoPoint rx;
  double stepM;
};

class SampledPaths : public testing::TestWithParam<SampledPath> {};

// The points lie on the geodesic, evenly: each one the spacing from the last, the ends
// the sites themselves, the whole as long as GeographicLib's Inverse says.
TEST_P(SampledPaths, AreEvenlySpacedAlongTheGeodesic) {
  const SampledPath& path = GetParam();
  const GeodesicSamples samples = SampleGeodesic(path.tx, path.rx, path.stepM);
  const double length = Inverse(path.tx, path.rx);
  EXPECT_NEAR(samples.lengthM, length, 1e-3);
  // The fewest parts no longer than the step, and never fewer than two.
  ASSERT_GE(samples.points.size(), 3u);
  const double parts = static_cast<double>(samples.points.size() - 1);
  EXPECT_LE(samples.spacingM, path.stepM);
  if (parts > 2) {
    EXPECT_GT(length, (parts - 1) * path.stepM);
  }
  EXPECT_EQ(samples.points.front().latDeg, path.tx.latDeg);
  EXPECT_EQ(samples.points.back().lonDeg, path.rx.lonDeg);
  double along = 0;
  for (std::size_t i = 1; i < samples.points.size(); ++i) {
    const double gap = Inverse(samples.points[i - 1], samples.points[i]);
    EXPECT_NEAR(gap, samples.spacingM, 1e-3) << path.what << " point " << i;
    along += gap;
    // Each point is as far from the transmitter as its place in the row says.
    EXPECT_NEAR(Inverse(path.tx, samples.points[i]), samples.spacingM * static_cast<double>(i),
                1e-3)
        << path.what << " point " << i;
    EXPECT_LE(std::abs(samples.points[i].lonDeg), 180.0);
  }
  EXPECT_NEAR(along, length, 1e-3 * static_cast<double>(samples.points.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SampledPaths,
    testing::Values(SampledPath{"mid-latitudes", {45.1, 7.2}, {45.6, 7.9}, 30},
                    SampledPath{"across the antimeridian", {-16.5, 179.8}, {-16.2, -179.6}, 50},
                    SampledPath{"over the north pole", {89.7, 10}, {89.8, -170}, 25},
                    SampledPath{"to the south pole", {-89.9, 45}, {-90, 0}, 7},
                    SampledPath{"along the equator", {0, -0.5}, {0, 0.5}, 100},
                    SampledPath{"long", {40, -5}, {52, 3}, 1000},
                    SampledPath{"shorter than a step", {45, 7}, {45.00001, 7}, 30}),
    [](const auto& c) {
      std::string name = c.param.what;
      for (char& letter : name)
        if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
      return name;
    });

struct BadSites {
  GeoPoint tx;
  GeoPoint rx;
  const char* says;
};

class RefusedSites : public testing::TestWithParam<BadSites> {};

TEST_P(RefusedSites, SayWhy) {
  const BadSites& sites = GetParam();
  try {
    CheckSites(sites.tx, sites.rx);
    FAIL() << "accepted";
  } catch (const ElevationError& error) {
    EXPECT_EQ(error.Fault(), ElevationFault::kBadSites);
    EXPECT_THAT(error.what(), testing::HasSubstr(sites.says));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, RefusedSites,
    testing::Values(BadSites{{90.5, 0}, {45, 0}, "--tx latitude 90.5 is outside -90..90"},
                    BadSites{{45, 0}, {45, -180.25}, "--rx longitude -180.25 is outside"},
                    BadSites{{std::nan(""), 0}, {45, 0}, "--tx latitude"},
                    BadSites{{45, 7}, {45, 7}, "the same place"},
                    BadSites{{45, 180}, {45, -180}, "the same place"},
                    BadSites{{0, 0}, {0, 18.1}, "2015 km apart, more than the 2000 km"}));

TEST(CheckSites, TakesPathsUpTo2000Km) {
  EXPECT_NO_THROW(CheckSites({0, 0}, {0, 17.9}));       // 1993 km along the equator
  EXPECT_NO_THROW(CheckSites({89.9, 0}, {89.9, 180}));  // over the pole
}

TEST(GeodesicMiddle, IsHalfwayFromBothEnds) {
  const GeoPoint a{-16.5, 179.8};
  const GeoPoint b{-16.2, -179.6};
  const GeoPoint middle = GeodesicMiddle(a, b);
  EXPECT_NEAR(Inverse(a, middle), Inverse(a, b) / 2, 1e-3);
  EXPECT_NEAR(Inverse(middle, b), Inverse(a, b) / 2, 1e-3);
}

}  // namespace
}  // namespace elevation
