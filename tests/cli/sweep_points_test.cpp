#include "cli/sweep_points.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "text/number_text.h"

namespace {

// Ranges up to the largest doubles: every point finite, in order, inside the range and
// readable as a number again; the middle of a range symmetric about 0 is 0.
TEST(SweepPoints, SpanAnyRangeWithoutOverflow) {
  const struct {
    double from, to;
    std::size_t count;
    bool logarithmic;
  } kCases[] = {
      {-1e308, 1e308, 201, false},       {-DBL_MAX, DBL_MAX, 5, false},
      {DBL_MAX, -DBL_MAX, 7, false},     {-DBL_MAX, -DBL_MAX / 2, 9, false},
      {DBL_TRUE_MIN, DBL_MAX, 50, true}, {DBL_MAX, 1, 33, true},
      {1e-300, 1e300, 1000, true},
  };
  for (const auto& c : kCases) {
    const std::vector<double> points = cli::SweepPoints(c.from, c.to, c.count, c.logarithmic);
    ASSERT_EQ(points.size(), c.count);
    EXPECT_EQ(points.front(), c.from);
    EXPECT_EQ(points.back(), c.to);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_TRUE(std::isfinite(points[i])) << c.from << " to " << c.to << ", point " << i;
      EXPECT_TRUE(text::ReadNumberText(text::Shortest(points[i]))) << points[i];
      if (i > 0) {
        EXPECT_TRUE(c.from < c.to ? points[i] >= points[i - 1] : points[i] <= points[i - 1])
            << c.from << " to " << c.to << ", point " << i;
      }
    }
    if (!c.logarithmic && c.from == -c.to && c.count % 2 == 1) {
      EXPECT_EQ(points[c.count / 2], 0.0);
    }
  }
}

}  // namespace
