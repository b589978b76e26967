// Paths at the far ends of what the input bounds let through: no result may be NaN, and
// the displayed ones stay finite wherever their true values fit in a double.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/compute.h"
#include "random_paths.h"
#include "state_fields.h"

namespace {

using engine_test::Bounded;
using engine_test::kDerivedFields;
using engine_test::kDisplayedFields;
using engine_test::Path;
using engine_test::RandomPaths;

std::string Describe(const CalculatorState& s) {
  std::ostringstream out;
  out.precision(17);
  out << "D " << s.D1 << ", " << s.D2 << ", " << s.D3 << " km; H " << s.H1 << ", " << s.H2
      << " m; F " << s.F << " MHz; G " << s.GT << ", " << s.GR << "; " << s.WATTS << " W";
  return out.str();
}

TEST(ComputeExtremes, NoResultIsNaNAndNoLossOrAngleIsInfinite) {
  RandomPaths paths(31337);
  for (int i = 0; i < 50000; ++i) {
    CalculatorState s = paths.Extreme(308);
    COMPUTE(s);
    for (const auto& field : kDerivedFields)
      ASSERT_FALSE(std::isnan(s.*field.member)) << field.name << ": " << Describe(s);
    for (const double x : {s.DB1, s.DB2, s.DB3, s.DB4, s.DB5, s.PHI1, s.PHI2})
      ASSERT_TRUE(std::isfinite(x)) << Describe(s);
    ASSERT_GE(s.DB1, 0) << Describe(s);
    ASSERT_GE(s.DB2, 0) << Describe(s);
  }
}

// Heights below 1e300 m in size and powers and gains below 1e50 keep every true result
// inside the double range, however long the path and however high the frequency.
TEST(ComputeExtremes, DisplayedResultsStayFiniteWhereTheyFit) {
  RandomPaths paths(4242);
  for (int i = 0; i < 50000; ++i) {
    CalculatorState s = paths.Extreme(308);
    s.H1 = std::fmod(s.H1, 1e300);
    s.H2 = std::fmod(s.H2, 1e300);
    s.GT = std::fmod(s.GT, 1e50) + 0.1;
    s.GR = std::fmod(s.GR, 1e50) + 0.1;
    s.WATTS = std::fmod(s.WATTS, 1e50);
    s = Bounded(s);
    COMPUTE(s);
    for (const auto& field : kDisplayedFields)
      ASSERT_TRUE(std::isfinite(s.*field.member)) << field.name << ": " << Describe(s);
  }
}

// The literal steps would overflow on these paths; each expected figure is the same
// quantity taken in logarithms or in kilometres by hand.
TEST(ComputeExtremes, OverflowingPathsGiveTheirTrueResults) {
  {  // Path length beyond the double range: the free-space loss is taken in parts.
    CalculatorState s = Path(1e308, 1e308, 1e308, 100, 100, 100);
    COMPUTE(s);
    const double db3 =
        8.686 * (std::log(3.0) + 308 * std::numbers::ln10 + std::log(4000 * std::numbers::pi / 3));
    EXPECT_NEAR(s.DB3, db3, 1e-12 * db3);
    EXPECT_GT(s.FS, 0);
    EXPECT_NEAR(s.FS, std::sqrt(3000.0) * 1000 / 3 / 1e308, 1e-12 * s.FS);
  }
  {  // Heights of opposite sign near the largest double: their difference overflows.
    CalculatorState s = Bounded(Path(1e306, 1e306, 1e306, 1.7e308, -1.7e308, 100));
    COMPUTE(s);
    EXPECT_TRUE(std::isfinite(s.L2) && s.L2 > 0);
    EXPECT_NEAR(s.THETA2, std::atan((3.4e305) / s.L2), 1e-12);
    EXPECT_TRUE(std::isfinite(s.PHI1) && std::isfinite(s.DB4));
  }
  {  // Gains so large that their product and the loss as a power ratio leave the range.
    CalculatorState s = Path(10, 5, 10, 200, 150, 100, 1e200, 1e200, 1e-300);
    COMPUTE(s);
    CalculatorState unit = Path(10, 5, 10, 200, 150, 100, 1, 1, 1);
    COMPUTE(unit);
    const double lnPin =
        std::log(unit.PIN) - 300 * std::numbers::ln10 + 400 * std::numbers::ln10 * 4.343 / 4.34294;
    EXPECT_NEAR(std::log(s.PIN), lnPin, 1e-12 * lnPin);
    EXPECT_NEAR(std::log(s.VIN), (std::log(50.0) + lnPin) / 2, 1e-12 * lnPin);
    EXPECT_NEAR(s.FS, unit.FS * 1e-50, 1e-12 * s.FS);
    EXPECT_NEAR(s.DB4 - s.DB5, 4.343 * 400 * std::numbers::ln10, 1e-9);
  }
  {  // A tiny power at a huge overall gain.
    CalculatorState s = Path(10, 5, 10, 200, 150, 100, 1e300, 1e300, std::ldexp(1.0, -1060));
    COMPUTE(s);
    EXPECT_TRUE(std::isfinite(s.PIN) && s.PIN > 1);
  }
}

// A received signal whose true value exceeds the double range is held at the largest
// double, so the panel shows digits; an ordinary signal on the same path is untouched.
TEST(ComputeExtremes, SignalsBeyondTheDoubleRangeAreHeldAtTheLargestValue) {
  CalculatorState s = Path(10, 5, 10, 200, 150, 100, 1e160, 1e160, 1);
  COMPUTE(s);
  EXPECT_EQ(s.PIN, DBL_MAX);
  EXPECT_TRUE(std::isfinite(s.VIN) && s.VIN > 1e150);

  s = Path(0.001, 0.001, 0.001, 0.5, 0.5, 100, 1e308, 1e308, 1e308);
  COMPUTE(s);
  EXPECT_EQ(s.FS, DBL_MAX);
  EXPECT_EQ(s.PIN, DBL_MAX);
  EXPECT_EQ(s.VIN, DBL_MAX);
}

}  // namespace
