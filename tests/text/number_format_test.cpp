#include "text/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "console/console.h"
#include "support/scripted_keyboard.h"

namespace {

struct NumberCase {
  double value;
  int width;
  int decimals;
  std::string text;
  friend std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.value << " at " << c.width << ":" << c.decimals;
  }
};

class FormatNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, RoundsAndRightAligns) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(text::FormatNumber(c.value, c.width, c.decimals), c.text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumberTest,
    testing::Values(
        // Right-aligned in the field, or in full when wider.
        NumberCase{5, 3, 0, "  5"}, NumberCase{3.14159, 8, 3, "   3.142"},
        NumberCase{1234, 2, 0, "1234"}, NumberCase{-12.5, 4, 1, "-12.5"},
        NumberCase{123456.5, 9, 3, "123456.500"}, NumberCase{1e15, 8, 2, "1000000000000000.00"},
        // Halves go away from zero, as they read in decimal, not as the double holds them.
        NumberCase{0.25, 4, 1, " 0.3"}, NumberCase{0.35, 4, 1, " 0.4"},
        NumberCase{2.675, 5, 2, " 2.68"}, NumberCase{1.005, 0, 2, "1.01"},
        NumberCase{0.5, 0, 0, "1"}, NumberCase{2.5, 0, 0, "3"}, NumberCase{-2.5, 0, 0, "-3"},
        NumberCase{-1.25, 6, 1, "  -1.3"}, NumberCase{0.0005, 0, 3, "0.001"},
        NumberCase{0.00049999, 0, 3, "0.000"}, NumberCase{0.05, 0, 0, "0"},
        // A carry that adds a digit.
        NumberCase{9.96, 4, 1, "10.0"}, NumberCase{99.95, 4, 1, "100.0"},
        NumberCase{-999.9999, 0, 2, "-1000.00"},
        // Zero, and negatives that round to zero keep their sign.
        NumberCase{0, 6, 2, "  0.00"}, NumberCase{0, 1, 0, "0"}, NumberCase{-0.04, 5, 1, " -0.0"},
        NumberCase{-0.05, 0, 1, "-0.1"}, NumberCase{-1e-20, 8, 3, "  -0.000"},
        // Tiny and huge magnitudes: fixed-point throughout, 15 significant digits.
        NumberCase{1e-20, 8, 3, "   0.000"},
        NumberCase{std::numeric_limits<double>::denorm_min(), 0, 2, "0.00"},
        NumberCase{1.0 / 3.0, 0, 18, "0.333333333333333000"},
        NumberCase{1.23456789012345678e20, 0, 0, "123456789012346000000"},
        NumberCase{1e300, 9, 3, "1" + std::string(300, '0') + ".000"},
        NumberCase{-1e300, 9, 0, "-1" + std::string(300, '0')},
        // Not numbers at all.
        NumberCase{kInfinity, 5, 1, "  Inf"}, NumberCase{-kInfinity, 5, 1, " -Inf"},
        NumberCase{std::numeric_limits<double>::quiet_NaN(), 5, 2, "  NaN"},
        NumberCase{kInfinity, 0, 0, "Inf"}));

// A wide number is written in full, and what follows it on the row moves right.
TEST(WriteNumberTest, WritesAtTheCursorAndPushesWhatFollows) {
  ScriptedKeyboard keyboard;
  Console console(keyboard);
  console.SelectRegion(1, 7, 80, 22);
  console.SetTextColour(14);
  console.SetBackground(1);
  console.PositionCursor(3, 2);
  console.WriteNumber(12.345, 6, 2);
  console.WriteText("|");
  console.WriteNumber(1234567.0, 6, 2);
  console.WriteText("|");

  const ScreenModel& screen = console.Screen();
  EXPECT_EQ(screen.RowTextTrimmed(8), "   12.35|1234567.00|");
  EXPECT_EQ(screen.CellAt(3, 8), (Cell{' ', 14, 1}));
  EXPECT_EQ(screen.CellAt(8, 8), (Cell{'5', 14, 1}));
}

}  // namespace
