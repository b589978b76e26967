// The shared numeric helpers on the edges of the double range.

#include "numeric/math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(HeldFinite, HoldsOnlyInfinitiesAtTheLargestValueOfTheirSign) {
  EXPECT_EQ(numeric::HeldFinite(kInfinity), DBL_MAX);
  EXPECT_EQ(numeric::HeldFinite(-kInfinity), -DBL_MAX);
  for (const double x : {0.0, 1.5, -2.5, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN})
    EXPECT_EQ(numeric::HeldFinite(x), x) << x;
  EXPECT_TRUE(std::signbit(numeric::HeldFinite(-0.0)));
  EXPECT_TRUE(std::isnan(numeric::HeldFinite(kNan)));
}

TEST(IsNormalPositive, TakesFiniteNormalPositiveNumbersOnly) {
  const struct {
    double x;
    bool normalPositive;
  } kCases[] = {
      {1, true},  {DBL_MIN, true}, {DBL_MAX, true},    {DBL_MIN / 2, false}, {DBL_TRUE_MIN, false},
      {0, false}, {-1, false},     {kInfinity, false}, {kNan, false},        {-DBL_MIN, false},
  };
  for (const auto& c : kCases) EXPECT_EQ(numeric::IsNormalPositive(c.x), c.normalPositive) << c.x;
}

}  // namespace
