#include "app/input_bounds.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(InputBounds, LowerBoundsAreStrictAndHoldTheLeastValue) {
  struct Case {
    double (*bound)(double);
    double typed, held;
  } cases[] = {
      {bounds::SlantDistance, 0, 0.001},
      {bounds::SlantDistance, -5, 0.001},
      {bounds::SlantDistance, 0.001, 0.001},
      {bounds::SlantDistance, 0.0011, 0.0011},
      {bounds::SlantDistance, 1e300, 1e300},
      {bounds::Frequency, 0.005, 0.01},
      {bounds::Frequency, -100, 0.01},
      {bounds::Frequency, 0.01, 0.01},
      {bounds::Gain, 0, 0.1},
      {bounds::Gain, -3, 0.1},
      {bounds::Gain, 0.1, 0.1},
      {bounds::Gain, 1.6, 1.6},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bound(c.typed), c.held) << "typed " << c.typed;
}

TEST(InputBounds, HeightIsHeldJustInsideItsSlantDistance) {
  struct Case {
    double height, slantKm, held;
  } cases[] = {
      {5000, 2, 1999.998},      // above the ceiling
      {1999.998, 2, 1999.998},  // at the ceiling: unchanged
      {100, 10, 100},           //
      {0, 10, 0.0001},          // exactly zero
      {-50, 10, -50},           // negative heights pass
      {-20000, 10, -9999.99},   // but never below minus the ceiling
      {5, 0.001, 0.999999},     // the least distance allows just under 1 m
      {-DBL_MAX, 1, -999.999},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(bounds::Height(c.height, c.slantKm), c.held)
        << c.height << " m over " << c.slantKm << " km";
  EXPECT_EQ(bounds::Height(0, 0.001), 0.0001);  // also over the least distance
}

TEST(InputBounds, TopsAreNeverCloserThanTheirHeightDifference) {
  EXPECT_EQ(bounds::TopsDistance(5, 200, 150), 5);
  EXPECT_DOUBLE_EQ(bounds::TopsDistance(0.001, 500, -499.999), 1.0);
  EXPECT_DOUBLE_EQ(bounds::TopsDistance(0.001, 0.0001, 9999.99), (9999.99 - 0.0001) / 999.999);
  // Two heights at the ends of the double range do not overflow the difference.
  EXPECT_LT(bounds::TopsDistance(1, 9e307, -9e307), DBL_MAX);
}

}  // namespace
