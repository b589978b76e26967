// Paths at the far ends of what the input bounds let through: no result may be NaN, and
// the displayed ones stay finite wherever their true values fit in a double.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "computed_path.h"
#include "engine/compute.h"
#include "random_paths.h"

namespace {

using engine_test::Bounded;
using engine_test::kConstructionFields;
using engine_test::kDisplayedFields;
using engine_test::kResultFields;
using engine_test::Path;
using engine_test::RandomPaths;

std::string Describe(const PathInputs& s) {
  std::ostringstream out;
  out.precision(17);
  out << "D " << s.d1Km << ", " << s.d2Km << ", " << s.d3Km << " km; H " << s.h1Metres << ", "
      << s.h2Metres << " m; F " << s.frequencyMhz << " MHz; G " << s.txGain << ", " << s.rxGain
      << "; " << s.powerWatts << " W";
  return out.str();
}

TEST(ComputeExtremes, NoResultIsNaNAndNoLossOrAngleIsInfinite) {
  RandomPaths paths(31337);
  for (int i = 0; i < 50000; ++i) {
    const PathInputs in = paths.Extreme(308);
    const engine_test::ComputedPath p = engine_test::Computed(in);
    for (const auto& field : kConstructionFields)
      ASSERT_FALSE(std::isnan(p.c.*field.member)) << field.name << ": " << Describe(in);
    for (const auto& field : kResultFields)
      ASSERT_FALSE(std::isnan(p.r.*field.member)) << field.name << ": " << Describe(in);
    const PathResults& r = p.r;
    for (const double x : {r.diffraction1Db, r.diffraction2Db, r.basicLossDb, r.totalLossDb,
                           r.overallLossDb, r.bendingAngle1Degrees, r.bendingAngle2Degrees})
      ASSERT_TRUE(std::isfinite(x)) << Describe(in);
    ASSERT_GE(r.diffraction1Db, 0) << Describe(in);
    ASSERT_GE(r.diffraction2Db, 0) << Describe(in);
  }
}

// Heights below 1e300 m in size and powers and gains below 1e50 keep every true result
// inside the double range, however long the path and however high the frequency.
TEST(ComputeExtremes, DisplayedResultsStayFiniteWhereTheyFit) {
  RandomPaths paths(4242);
  for (int i = 0; i < 50000; ++i) {
    PathInputs s = paths.Extreme(308);
    s.h1Metres = std::fmod(s.h1Metres, 1e300);
    s.h2Metres = std::fmod(s.h2Metres, 1e300);
    s.txGain = std::fmod(s.txGain, 1e50) + 0.1;
    s.rxGain = std::fmod(s.rxGain, 1e50) + 0.1;
    s.powerWatts = std::fmod(s.powerWatts, 1e50);
    s = Bounded(s);
    const PathResults r = Compute(s);
    for (const auto& field : kDisplayedFields)
      ASSERT_TRUE(std::isfinite(r.*field.member)) << field.name << ": " << Describe(s);
  }
}

// The literal steps would overflow on these paths; each expected figure is the same
// quantity taken in logarithms or in kilometres by hand.
TEST(ComputeExtremes, OverflowingPathsGiveTheirTrueResults) {
  {  // Path length beyond the double range: the free-space loss is taken in parts.
    const PathResults s = Compute(Path(1e308, 1e308, 1e308, 100, 100, 100));
    const double db3 =
        8.686 * (std::log(3.0) + 308 * std::numbers::ln10 + std::log(4000 * std::numbers::pi / 3));
    EXPECT_NEAR(s.basicLossDb, db3, 1e-12 * db3);
    EXPECT_GT(s.fieldMicrovoltsPerMetre, 0);
    EXPECT_NEAR(s.fieldMicrovoltsPerMetre, std::sqrt(3000.0) * 1000 / 3 / 1e308,
                1e-12 * s.fieldMicrovoltsPerMetre);
  }
  {  // Heights of opposite sign near the largest double: their difference overflows.
    const engine_test::ComputedPath s =
        engine_test::Computed(Bounded(Path(1e306, 1e306, 1e306, 1.7e308, -1.7e308, 100)));
    EXPECT_TRUE(std::isfinite(s.r.span2Km) && s.r.span2Km > 0);
    EXPECT_NEAR(s.c.slopeTop1Top2, std::atan((3.4e305) / s.r.span2Km), 1e-12);
    EXPECT_TRUE(std::isfinite(s.r.bendingAngle1Degrees) && std::isfinite(s.r.totalLossDb));
  }
  {  // Gains so large that their product and the loss as a power ratio leave the range.
    const PathResults s = Compute(Path(10, 5, 10, 200, 150, 100, 1e200, 1e200, 1e-300));
    const PathResults unit = Compute(Path(10, 5, 10, 200, 150, 100, 1, 1, 1));
    const double lnPin = std::log(unit.powerPicowatts) - 300 * std::numbers::ln10 +
                         400 * std::numbers::ln10 * 4.343 / 4.34294;
    EXPECT_NEAR(std::log(s.powerPicowatts), lnPin, 1e-12 * lnPin);
    EXPECT_NEAR(std::log(s.voltageMicrovolts), (std::log(50.0) + lnPin) / 2, 1e-12 * lnPin);
    EXPECT_NEAR(s.fieldMicrovoltsPerMetre, unit.fieldMicrovoltsPerMetre * 1e-50,
                1e-12 * s.fieldMicrovoltsPerMetre);
    EXPECT_NEAR(s.totalLossDb - s.overallLossDb, 4.343 * 400 * std::numbers::ln10, 1e-9);
  }
  {  // A tiny power at a huge overall gain.
    const PathResults s =
        Compute(Path(10, 5, 10, 200, 150, 100, 1e300, 1e300, std::ldexp(1.0, -1060)));
    EXPECT_TRUE(std::isfinite(s.powerPicowatts) && s.powerPicowatts > 1);
  }
}

// A received signal whose true value exceeds the double range is held at the largest
// double, so the panel shows digits; an ordinary signal on the same path is untouched.
TEST(ComputeExtremes, SignalsBeyondTheDoubleRangeAreHeldAtTheLargestValue) {
  PathResults s = Compute(Path(10, 5, 10, 200, 150, 100, 1e160, 1e160, 1));
  EXPECT_EQ(s.powerPicowatts, DBL_MAX);
  EXPECT_TRUE(std::isfinite(s.voltageMicrovolts) && s.voltageMicrovolts > 1e150);

  s = Compute(Path(0.001, 0.001, 0.001, 0.5, 0.5, 100, 1e308, 1e308, 1e308));
  EXPECT_EQ(s.fieldMicrovoltsPerMetre, DBL_MAX);
  EXPECT_EQ(s.powerPicowatts, DBL_MAX);
  EXPECT_EQ(s.voltageMicrovolts, DBL_MAX);
}

// Tops whose height difference is, to the last place, the distance between them have no
// solution; the bound must see that as the engine does, also where rounding puts D2 a
// unit or two above the difference one way and not the other.
TEST(ComputeExtremes, TopsAsFarApartAsTheirHeightsDifferGiveFiniteResults) {
  PathInputs typed = Path(1, 0.0145, 1, 1.6, 16.1, 100);
  PathInputs bounded = Bounded(typed);
  EXPECT_GT(bounded.d2Km, 0.0145);
  for (const auto& field : kResultFields)
    EXPECT_TRUE(std::isfinite(Compute(bounded).*field.member)) << field.name;

  RandomPaths paths(1618);
  for (int i = 0; i < 20000; ++i) {
    PathInputs in = paths.Ordinary();
    in.d2Km = std::fabs(in.h1Metres - in.h2Metres) / 1000;
    for (int ulps = 0; ulps < 3; ++ulps) in.d2Km = std::nextafter(in.d2Km, 1e300);
    const PathResults r = Compute(Bounded(in));
    for (const auto& field : kResultFields)
      ASSERT_FALSE(std::isnan(r.*field.member)) << field.name << ": " << Describe(in);
  }
}

}  // namespace
