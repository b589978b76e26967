#include "model/input_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <vector>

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
      {5000, 2, 1999.998},           // above the ceiling
      {1999.998, 2, 1999.998},       // at the ceiling: unchanged
      {100, 10, 100},                //
      {0, 10, 0.0001},               // exactly zero
      {-50, 10, -50},                // negative heights pass
      {-9999.9995, 10, -9999.9995},  // also just above minus the slant distance
      {-10000, 10, -9999.99},        // but at minus the slant distance the path has no
      {-20000, 10, -9999.99},        // solution, and they are held at minus the ceiling
      {5, 0.001, 0.999999},          // the least distance allows just under 1 m
      {-DBL_MAX, 1, -999.999},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(bounds::Height(c.height, c.slantKm), c.held)
        << c.height << " m over " << c.slantKm << " km";
  EXPECT_EQ(bounds::Height(0, 0.001), 0.0001);  // also over the least distance
}

TEST(InputBounds, TopsAreNeverCloserThanTheirHeightDifference) {
  EXPECT_EQ(bounds::TopsDistance(5, 200, 150), 5);
  // Just longer than the height difference: a path with a solution, kept.
  EXPECT_EQ(bounds::TopsDistance(0.5, 600, 100.0002), 0.5);
  // As long as the height difference: none; held just above it.
  EXPECT_DOUBLE_EQ(bounds::TopsDistance(0.4999998, 600, 100.0002), 499.9998 / 999.999);
  EXPECT_DOUBLE_EQ(bounds::TopsDistance(0.001, 500, -499.999), 1.0);
  EXPECT_DOUBLE_EQ(bounds::TopsDistance(0.001, 0.0001, 9999.99), (9999.99 - 0.0001) / 999.999);
  // Two heights at the ends of the double range do not overflow the difference.
  EXPECT_LT(bounds::TopsDistance(1, 9e307, -9e307), DBL_MAX);
}

// The whole path bounded at once: what changed is reported, and the order of the rules
// shows (a height against its own corrected slant distance, the tops' distance against
// the corrected heights).
TEST(InputBounds, BoundCorrectsThePathInOrderAndSaysWhatItChanged) {
  struct Case {
    const char* what;
    PathInputs typed;
    PathInputs held;
    std::vector<InputField> changed;
  } cases[] = {
      {"the worked example",
       {10, 5, 10, 200, 150, 100, 1, 1, 100},
       {10, 5, 10, 200, 150, 100, 1, 1, 100},
       {}},
      {"a height over a distance raised first",
       {0, 5, 10, 5, 150, 100, 1, 1, 100},
       {0.001, 5, 10, 0.999999, 150, 100, 1, 1, 100},
       {InputField::D1, InputField::H1}},
      {"tops closer than their height difference",
       {10, 0.001, 10, 500, -400, 100, 1, 1, 100},
       {10, 900 / 999.999, 10, 500, -400, 100, 1, 1, 100},
       {InputField::D2}},
      {"a zero height, a low frequency and gains, any power",
       {10, 5, 10, 0, 150, 0.001, 0, 0.05, -3},
       {10, 5, 10, 0.0001, 150, 0.01, 0.1, 0.1, -3},
       {InputField::H1, InputField::Frequency, InputField::TxGain, InputField::RxGain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathInputs path = c.typed;
    const bounds::Corrections corrections = bounds::Bound(path);
    for (int i = 0; i < kInputFieldCount; ++i) {
      const auto field = static_cast<InputField>(i);
      EXPECT_DOUBLE_EQ(path.*MemberOf(field), c.held.*MemberOf(field)) << "field " << i;
      EXPECT_EQ(corrections.before[i], c.typed.*MemberOf(field)) << "field " << i;
      const bool listed = std::find(c.changed.begin(), c.changed.end(), field) != c.changed.end();
      EXPECT_EQ(corrections.Has(field), listed) << "field " << i;
    }
    EXPECT_EQ(corrections.Any(), !c.changed.empty());
    // Bounding again changes nothing.
    PathInputs again = path;
    EXPECT_FALSE(bounds::Bound(again).Any());
  }
}

}  // namespace
