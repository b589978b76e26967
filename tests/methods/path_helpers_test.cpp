// Earth bulge, Fresnel clearance and free-space loss, against the engineers' rules of
// thumb they reduce to.

#include "methods/path_helpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using methods::Clearance;

TEST(EarthBulge, IsTheProductOfTheDistancesOver12Point74K) {
  // The planner's rule h = d1 d2 / (12.742 K) m with d in km (12.742 = 2 a / 1000).
  EXPECT_NEAR(methods::EarthBulgeMetres(25, 25, 4.0 / 3), 625 / (12.742 * 4 / 3), 1e-9);
  EXPECT_NEAR(methods::EarthBulgeMetres(10, 40, 1), 400 / 12.742, 1e-9);
  EXPECT_EQ(methods::EarthBulgeMetres(DBL_MAX, DBL_MAX, 1), DBL_MAX);
}

TEST(FresnelZone, RadiusAndClearanceVerdicts) {
  // 5 + 5 km at 1 GHz: sqrt(0.299792458 m x 2500 m) = 27.3766 m.
  const double radius = methods::FirstFresnelRadiusMetres(5, 5, 1000);
  EXPECT_NEAR(radius, 27.3766, 1e-4);
  EXPECT_NEAR(methods::ClearanceFraction(-radius, radius), 1, 1e-15);
  EXPECT_NEAR(methods::ClearanceFraction(radius / 2, radius), -0.5, 1e-15);
  EXPECT_GT(methods::FirstFresnelRadiusMetres(DBL_MAX, DBL_MAX, DBL_MAX), 0);

  struct Row {
    double fraction;
    Clearance verdict;
    const char* name;
  };
  const Row rows[] = {{2.0, Clearance::Clear, "clear"},
                      {0.6, Clearance::Clear, "clear"},
                      {0.5999, Clearance::Partial, "partial"},
                      {0.0, Clearance::Partial, "partial"},
                      {-1e-9, Clearance::Obstructed, "obstructed"},
                      {-DBL_MAX, Clearance::Obstructed, "obstructed"}};
  for (const Row& row : rows) {
    EXPECT_EQ(methods::ClearanceVerdict(row.fraction), row.verdict) << row.fraction;
    EXPECT_EQ(methods::NameOf(row.verdict), row.name);
  }
}

TEST(FreeSpaceLoss, Is32Point45PlusTheDistanceAndFrequencyInDecibels) {
  // 20 log10(4 pi 1e9 / c) = 32.4478 dB at 1 km and 1 MHz with c = 299 792 458 m/s.
  EXPECT_NEAR(methods::FreeSpaceLossDb(1, 1), 32.4478, 1e-4);
  EXPECT_NEAR(methods::FreeSpaceLossDb(25, 100), 32.4478 + 20 * std::log10(2500.0), 1e-4);
  EXPECT_NEAR(methods::WavelengthMetres(1000), 0.299792458, 1e-15);
  EXPECT_TRUE(std::isfinite(methods::FreeSpaceLossDb(HUGE_VAL, DBL_MAX)));
}

}  // namespace
