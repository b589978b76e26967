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

// Between decimal ends the points are the decimals a reader expects, not the fraction's
// rounding of them; a range of a few ulps still runs in order.
TEST(SweepPoints, LinearPointsBetweenDecimalEndsAreDecimal) {
  const struct {
    double from, to;
    std::size_t count, index;
    double expected;
  } kCases[] = {
      {-1, 1, 21, 9, -0.1},  {0, 1, 11, 3, 0.3},    {1, 2, 11, 7, 1.7},
      {100, 200, 5, 1, 125}, {2.5, -2.5, 11, 1, 2}, {0.1, 0.2, 11, 6, 0.16},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(cli::SweepPoints(c.from, c.to, c.count, false)[c.index], c.expected)
        << c.from << " to " << c.to << " in " << c.count;
  }
  const double from = 1, to = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
  const std::vector<double> points = cli::SweepPoints(from, to, 101, false);
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i], points[i - 1]) << i;
}

}  // namespace
