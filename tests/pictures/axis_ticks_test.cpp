// Axis ticks: round steps, every tick inside its range, decades on a log axis.

#include "pictures/axis_ticks.h"

#include <gtest/gtest.h>

namespace {

using pictures::LinearTicks;
using pictures::LogTicks;
using pictures::NiceFactorAtMost;
using pictures::NiceStep;

TEST(AxisTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double span;
    int count;
    double step;
  } cases[] = {{10, 5, 2},        {25, 5, 5},      {1, 10, 0.1},
               {0.003, 3, 0.001}, {7000, 7, 1000}, {1e9, 4, 2e8}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.span, c.count), c.step) << c.span;
}

TEST(AxisTicks, ScaleFactorsReadWellAndNeverExceedTheFit) {
  const struct {
    double fit, factor;
  } cases[] = {{27.3, 25}, {1, 1}, {0.99, 0.8}, {59.9, 50}, {1234, 1200}, {0.0031, 0.003}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceFactorAtMost(c.fit), c.factor) << c.fit;
}

TEST(AxisTicks, LinearTicksLieInsideTheRangeWithoutMinusZero) {
  const auto ticks = LinearTicks(-0.7, 1.3, 4);
  ASSERT_FALSE(ticks.empty());
  std::vector<std::string> labels;
  for (const auto& tick : ticks) {
    EXPECT_GE(tick.value, -0.7);
    EXPECT_LE(tick.value, 1.3);
    labels.push_back(tick.label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"\u22120.5", "0.0", "0.5", "1.0"}));
}

TEST(AxisTicks, LogTicksLabelDecadesAndMarkTheirMultiples) {
  std::vector<std::string> labelled;
  int minor = 0;
  for (const auto& tick : LogTicks(3, 2e4)) {
    if (tick.label.empty())
      ++minor;
    else
      labelled.push_back(tick.label);
  }
  EXPECT_EQ(labelled, (std::vector<std::string>{"10", "100", "1000", "10000"}));
  EXPECT_EQ(minor, 7 + 8 + 8 + 8 + 1);  // 3-9, 20-90, 200-900, 2000-9000, 20000
  // Across one decade the 2s and 5s are written too; far beyond, powers of ten.
  std::vector<std::string> narrow;
  for (const auto& tick : LogTicks(15, 120)) {
    if (!tick.label.empty()) narrow.push_back(tick.label);
  }
  EXPECT_EQ(narrow, (std::vector<std::string>{"20", "50", "100"}));
  EXPECT_EQ(LogTicks(1e-9, 1e-6).front().label, "10\u207b\u2079");
}

}  // namespace
