// The worked paths of the calculator, checked to the figures that its documentation gives.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/compute.h"
#include "state_fields.h"

namespace {

using engine_test::Path;

struct Expected {
  const char* what;
  double (*value)(const CalculatorState&);
  double figure;
  double tolerance;  ///< half a unit of the last digit given; 0 for an exact figure
};

#define VALUE(EXPR) #EXPR, [](const CalculatorState& s) { return s.EXPR; }

struct WorkedPath {
  const char* name;
  CalculatorState path;
  std::vector<Expected> expected;
};

// 10, 5, 10 km; 200, 150 m; 100 MHz; unit gains; 100 W, and variations of it.
CalculatorState Example(double h1 = 200, double h2 = 150, double gt = 1, double gr = 1,
                        double watts = 100) {
  return Path(10, 5, 10, h1, h2, 100, gt, gr, watts);
}

const std::vector<Expected> kExampleLosses = {
    {VALUE(DB1), 16.343, 5e-4},  {VALUE(DB2), 8.075, 5e-4},   {VALUE(DB3), 100.402, 5e-4},
    {VALUE(DB4), 124.820, 5e-4}, {VALUE(DB5), 124.820, 5e-4},
};

std::vector<Expected> Join(std::vector<Expected> a, std::initializer_list<Expected> b) {
  a.insert(a.end(), b);
  return a;
}

const WorkedPath kWorkedPaths[] = {
    {"both obstructions effective", Example(),
     Join(kExampleLosses,
          {
              {VALUE(LAMBDA), 3, 1e-12},
              {VALUE(L1), 9.99800, 5e-6},
              {VALUE(L2), 4.99975, 5e-6},
              {VALUE(L3), 9.99887, 5e-6},
              {VALUE(H3), 99.995, 5e-4},
              {VALUE(H5), 100.005, 5e-4},
              {VALUE(H7), 133.331, 5e-4},
              {VALUE(H6), 16.669, 5e-4},
              {VALUE(PHI1), 0.0300015, 5e-8},
              {VALUE(PHI2), 0.0050004, 5e-8},
              {VALUE(D4), 15.000, 5e-4},
              {VALUE(D5), 14.9985, 5e-5},
              {VALUE(V1), 1.41428, 5e-6},
              {VALUE(V2), 0.23574, 5e-6},
              {VALUE(FS), 2190.89, 5e-3},
              {VALUE(PIN), 32.959, 5e-4},
              {VALUE(VIN), 40.595, 5e-4},
          })},
    {"mirror-symmetric",
     Example(150, 150),
     {
         {VALUE(H4), 0.00001, 0},
         {VALUE(THETA2), 0, 1e-8},
         {VALUE(H5), 50.004, 5e-4},
         {VALUE(H6), 50.004, 5e-4},
         {VALUE(V1), 0.70716, 5e-6},
         {VALUE(V2), 0.70716, 5e-6},
         {VALUE(PHI1 - s.PHI2), 0, 1e-8},
     }},
    {"1st obstruction ineffective",
     Example(50, 300),
     {
         {VALUE(H5), -150.083, 5e-4},
         {VALUE(PHI1), -0.045021, 5e-7},
         {VALUE(H6), 266.658, 5e-4},
         {VALUE(V1), -2.1225, 5e-5},
         {VALUE(V2), 3.7711, 5e-5},
         {VALUE(DB1), 0, 0},
         {VALUE(DB2), 24.374, 5e-4},
         {VALUE(DB4), 124.775, 5e-4},
         {VALUE(FS), 2190.89, 5e-3},
     }},
    {"2nd obstruction ineffective: single-edge rule",
     Example(300, 20),
     {
         {VALUE(H6), -180.105, 5e-4},
         {VALUE(PHI2), -0.054029, 5e-7},
         {VALUE(H5), 286.662, 5e-4},
         {VALUE(V1), 3.0219, 5e-5},
         {VALUE(V2), -2.4016, 5e-5},
         {VALUE(DB1), 22.478, 5e-4},
         {VALUE(DB2), 0, 0},
         {VALUE(DB4), 122.880, 5e-4},
         {VALUE(FS), 2190.89, 5e-3},
     }},
    {"negative height",
     Example(-50, 100),
     {
         {VALUE(PHI1), -0.035005, 5e-7},
         {VALUE(PHI1 * 180 / std::numbers::pi), -2.006, 5e-4},
         {VALUE(H5), -116.676, 5e-4},
     }},
    {"gains 2 and 5",
     Example(200, 150, 2, 5),
     {
         {VALUE(DB4 - s.DB5), 10.000127, 5e-7},
         {VALUE(DB5), 114.820, 5e-4},
         {VALUE(FS), 3098.39, 5e-3},
         {VALUE(PIN), 329.600, 5e-4},
         {VALUE(VIN), 128.375, 5e-4},
     }},
    {"no power", Example(200, 150, 1, 1, 0),
     Join(kExampleLosses, {{VALUE(FS), 0, 0}, {VALUE(PIN), 0, 0}, {VALUE(VIN), 0, 0}})},
    {"negative power counts as none", Example(200, 150, 1, 1, -100),
     Join(kExampleLosses, {{VALUE(FS), 0, 0}, {VALUE(PIN), 0, 0}, {VALUE(VIN), 0, 0}})},
};

#undef VALUE

TEST(Compute, WorkedPathsGiveTheirFigures) {
  for (const WorkedPath& worked : kWorkedPaths) {
    CalculatorState s = worked.path;
    COMPUTE(s);
    for (const Expected& e : worked.expected) {
      if (e.tolerance == 0)
        EXPECT_EQ(e.value(s), e.figure) << worked.name << ": " << e.what;
      else
        EXPECT_NEAR(e.value(s), e.figure, e.tolerance) << worked.name << ": " << e.what;
    }
  }
}

// Moves a top onto the line between its neighbours (height := that line's height there)
// until its computed protrusion is exactly 0; the line barely moves with the top, so a few
// rounds settle it. Returns whether it settled.
bool SettleOntoTheLine(CalculatorState& s, double CalculatorState::*height,
                       double CalculatorState::*lineHeight, double CalculatorState::*protrusion) {
  for (int round = 0; round < 60; ++round) {
    COMPUTE(s);
    if (s.*protrusion == 0) return true;
    s.*height = s.*lineHeight;
  }
  return false;
}

TEST(Compute, SecondTopExactlyOnTheLineTakesTheSingleEdgeRuleAndGivesNoParameter) {
  CalculatorState s = Example(300, 100);
  ASSERT_TRUE(
      SettleOntoTheLine(s, &CalculatorState::H2, &CalculatorState::H7, &CalculatorState::H6));
  EXPECT_EQ(s.V2, 0);
  EXPECT_NEAR(s.DB2, 6.033, 5e-4);
  // Single-edge rule: V1 from D1 and D4, clearly unlike the two-edge V1 from D1 and D2.
  const double single = s.H5 * std::sqrt((1 / s.D1 + 1 / s.D4) / 500 / s.LAMBDA);
  EXPECT_NEAR(s.V1, single, 1e-12 * std::fabs(single));
  EXPECT_GT(std::fabs(s.V1 - s.H5 * std::sqrt((1 / s.D1 + 1 / s.D2) / 500 / s.LAMBDA)), 0.1);
}

TEST(Compute, GrazingIncidenceLosesAbout6Decibels) {
  CalculatorState s = Example(100, 150);
  ASSERT_TRUE(
      SettleOntoTheLine(s, &CalculatorState::H1, &CalculatorState::H3, &CalculatorState::H5));
  EXPECT_EQ(s.V1, 0);
  EXPECT_NEAR(s.DB1, 6.033, 5e-4);
}

// At very high frequencies an obstruction well below the line has a parameter so
// negative that the loss formula, taken literally, cancels to the logarithm of 0 or
// squares past the double range. Its loss must be exactly none.
TEST(Compute, FarBelowTheLineAnObstructionLosesExactlyNothing) {
  for (const double mhz : {1e20, 1e30, 1e100, 1e308}) {
    CalculatorState first = Example(-4000, 100);
    first.F = mhz;
    COMPUTE(first);
    EXPECT_LT(first.V1, -1e8) << mhz << " MHz";
    EXPECT_EQ(first.DB1, 0) << mhz << " MHz";
    EXPECT_EQ(first.DB4, first.DB2 + first.DB3) << mhz << " MHz";

    CalculatorState second = Example(300, -4000);
    second.F = mhz;
    COMPUTE(second);
    EXPECT_LT(second.V2, -1e8) << mhz << " MHz";
    EXPECT_EQ(second.DB2, 0) << mhz << " MHz";
  }
}

TEST(Compute, UnitGainsLeaveTheOverallLossEqualToTheTotal) {
  CalculatorState s = Example();
  COMPUTE(s);
  EXPECT_EQ(s.DB5, s.DB4);
}

TEST(Tan, IsSineOverCosine) {
  for (const double x : {-1.5, -0.3, 0.0, 1e-9, 0.7853981633974483, 1.2, 1.5707})
    EXPECT_NEAR(TAN(x), std::tan(x), 1e-15 * (1 + std::fabs(std::tan(x)))) << x;
  EXPECT_EQ(TAN(0), 0);
}

}  // namespace
