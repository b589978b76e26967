// The worked paths of the calculator, checked to the figures that its documentation gives.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "computed_path.h"
#include "engine/compute.h"
#include "random_paths.h"

namespace {

using engine_test::Path;

struct Expected {
  const char* what;
  double (*value)(const engine_test::ComputedPath&);
  double figure;
  double tolerance;  ///< half a unit of the last digit given; 0 for an exact figure
};

#define VALUE(EXPR) #EXPR, [](const engine_test::ComputedPath& p) { return p.EXPR; }

struct WorkedPath {
  const char* name;
  PathInputs path;
  std::vector<Expected> expected;
};

// 10, 5, 10 km; 200, 150 m; 100 MHz; unit gains; 100 W, and variations of it.
PathInputs Example(double h1 = 200, double h2 = 150, double gt = 1, double gr = 1,
                   double watts = 100) {
  return Path(10, 5, 10, h1, h2, 100, gt, gr, watts);
}

const std::vector<Expected> kExampleLosses = {
    {VALUE(r.diffraction1Db), 16.343, 5e-4}, {VALUE(r.diffraction2Db), 8.075, 5e-4},
    {VALUE(r.basicLossDb), 100.402, 5e-4},   {VALUE(r.totalLossDb), 124.820, 5e-4},
    {VALUE(r.overallLossDb), 124.820, 5e-4},
};

std::vector<Expected> Join(std::vector<Expected> a, std::initializer_list<Expected> b) {
  a.insert(a.end(), b);
  return a;
}

const WorkedPath kWorkedPaths[] = {
    {"both obstructions effective", Example(),
     Join(kExampleLosses,
          {
              {VALUE(r.wavelengthMetres), 3, 1e-12},
              {VALUE(r.span1Km), 9.99800, 5e-6},
              {VALUE(r.span2Km), 4.99975, 5e-6},
              {VALUE(r.span3Km), 9.99887, 5e-6},
              {VALUE(c.lineTxTop2AtTop1Metres), 99.995, 5e-4},
              {VALUE(r.margin1Metres), 100.005, 5e-4},
              {VALUE(c.lineTop1RxAtTop2Metres), 133.331, 5e-4},
              {VALUE(r.margin2Metres), 16.669, 5e-4},
              {VALUE(c.bendingAtTop1), 0.0300015, 5e-8},
              {VALUE(r.bendingAngle1Degrees), 0.0300015 * 57.2958, 5e-6},
              {VALUE(c.bendingAtTop2), 0.0050004, 5e-8},
              {VALUE(c.chordTop1RxKm), 15.000, 5e-4},
              {VALUE(c.chordTxTop2Km), 14.9985, 5e-5},
              {VALUE(r.v1), 1.41428, 5e-6},
              {VALUE(r.v2), 0.23574, 5e-6},
              {VALUE(r.fieldMicrovoltsPerMetre), 2190.89, 5e-3},
              {VALUE(r.powerPicowatts), 32.959, 5e-4},
              {VALUE(r.voltageMicrovolts), 40.595, 5e-4},
          })},
    {"mirror-symmetric",
     Example(150, 150),
     {
         {VALUE(c.topsDifferenceMetres), 0.00001, 0},
         {VALUE(c.slopeTop1Top2), 0, 1e-8},
         {VALUE(r.margin1Metres), 50.004, 5e-4},
         {VALUE(r.margin2Metres), 50.004, 5e-4},
         {VALUE(r.v1), 0.70716, 5e-6},
         {VALUE(r.v2), 0.70716, 5e-6},
         {VALUE(c.bendingAtTop1 - p.c.bendingAtTop2), 0, 1e-8},
     }},
    {"1st obstruction ineffective",
     Example(50, 300),
     {
         {VALUE(r.margin1Metres), -150.083, 5e-4},
         {VALUE(c.bendingAtTop1), -0.045021, 5e-7},
         {VALUE(r.margin2Metres), 266.658, 5e-4},
         {VALUE(r.v1), -2.1225, 5e-5},
         {VALUE(r.v2), 3.7711, 5e-5},
         {VALUE(r.diffraction1Db), 0, 0},
         {VALUE(r.diffraction2Db), 24.374, 5e-4},
         {VALUE(r.totalLossDb), 124.775, 5e-4},
         {VALUE(r.fieldMicrovoltsPerMetre), 2190.89, 5e-3},
     }},
    {"2nd obstruction ineffective: single-edge rule",
     Example(300, 20),
     {
         {VALUE(r.margin2Metres), -180.105, 5e-4},
         {VALUE(c.bendingAtTop2), -0.054029, 5e-7},
         {VALUE(r.margin1Metres), 286.662, 5e-4},
         {VALUE(r.v1), 3.0219, 5e-5},
         {VALUE(r.v2), -2.4016, 5e-5},
         {VALUE(r.diffraction1Db), 22.478, 5e-4},
         {VALUE(r.diffraction2Db), 0, 0},
         {VALUE(r.totalLossDb), 122.880, 5e-4},
         {VALUE(r.fieldMicrovoltsPerMetre), 2190.89, 5e-3},
     }},
    {"negative height",
     Example(-50, 100),
     {
         {VALUE(c.bendingAtTop1), -0.035005, 5e-7},
         {VALUE(r.bendingAngle1Degrees), -2.006, 5e-4},
         {VALUE(r.margin1Metres), -116.676, 5e-4},
     }},
    {"gains 2 and 5",
     Example(200, 150, 2, 5),
     {
         {VALUE(r.totalLossDb - p.r.overallLossDb), 10.000127, 5e-7},
         {VALUE(r.overallLossDb), 114.820, 5e-4},
         {VALUE(r.fieldMicrovoltsPerMetre), 3098.39, 5e-3},
         {VALUE(r.powerPicowatts), 329.600, 5e-4},
         {VALUE(r.voltageMicrovolts), 128.375, 5e-4},
     }},
    {"no power", Example(200, 150, 1, 1, 0),
     Join(kExampleLosses, {{VALUE(r.fieldMicrovoltsPerMetre), 0, 0},
                           {VALUE(r.powerPicowatts), 0, 0},
                           {VALUE(r.voltageMicrovolts), 0, 0}})},
    {"negative power counts as none", Example(200, 150, 1, 1, -100),
     Join(kExampleLosses, {{VALUE(r.fieldMicrovoltsPerMetre), 0, 0},
                           {VALUE(r.powerPicowatts), 0, 0},
                           {VALUE(r.voltageMicrovolts), 0, 0}})},
};

#undef VALUE

TEST(Compute, WorkedPathsGiveTheirFigures) {
  for (const WorkedPath& worked : kWorkedPaths) {
    const engine_test::ComputedPath s = engine_test::Computed(worked.path);
    for (const Expected& e : worked.expected) {
      if (e.tolerance == 0)
        EXPECT_EQ(e.value(s), e.figure) << worked.name << ": " << e.what;
      else
        EXPECT_NEAR(e.value(s), e.figure, e.tolerance) << worked.name << ": " << e.what;
    }
  }
}

// Moves a top onto the line between its neighbours (height := that line's height there)
// until its computed margin is exactly 0; the line barely moves with the top, so a few
// rounds settle it. Returns whether it settled.
bool SettleOntoTheLine(PathInputs& in, double PathInputs::*height,
                       double engine::Construction::*lineHeight, double PathResults::*margin) {
  for (int round = 0; round < 60; ++round) {
    const engine_test::ComputedPath p = engine_test::Computed(in);
    if (p.r.*margin == 0) return true;
    in.*height = p.c.*lineHeight;
  }
  return false;
}

TEST(Compute, SecondTopExactlyOnTheLineTakesTheSingleEdgeRuleAndGivesNoParameter) {
  PathInputs in = Example(300, 100);
  ASSERT_TRUE(SettleOntoTheLine(in, &PathInputs::h2Metres,
                                &engine::Construction::lineTop1RxAtTop2Metres,
                                &PathResults::margin2Metres));
  const engine_test::ComputedPath s = engine_test::Computed(in);
  EXPECT_FALSE(s.r.twoEdgeRule);
  EXPECT_EQ(s.r.v2, 0);
  EXPECT_NEAR(s.r.diffraction2Db, 6.033, 5e-4);
  // Single-edge rule: V1 from D1 and D4, clearly unlike the two-edge V1 from D1 and D2.
  const double h5 = s.r.margin1Metres, lambda = s.r.wavelengthMetres;
  const double single = h5 * std::sqrt((1 / in.d1Km + 1 / s.c.chordTop1RxKm) / 500 / lambda);
  EXPECT_NEAR(s.r.v1, single, 1e-12 * std::fabs(single));
  EXPECT_GT(std::fabs(s.r.v1 - h5 * std::sqrt((1 / in.d1Km + 1 / in.d2Km) / 500 / lambda)), 0.1);
}

TEST(Compute, GrazingIncidenceLosesAbout6Decibels) {
  PathInputs in = Example(100, 150);
  ASSERT_TRUE(SettleOntoTheLine(in, &PathInputs::h1Metres,
                                &engine::Construction::lineTxTop2AtTop1Metres,
                                &PathResults::margin1Metres));
  const PathResults r = Compute(in);
  EXPECT_EQ(r.v1, 0);
  EXPECT_NEAR(r.diffraction1Db, 6.033, 5e-4);
}

// At very high frequencies an obstruction well below the line has a parameter so
// negative that the loss formula, taken literally, cancels to the logarithm of 0 or
// squares past the double range. Its loss must be exactly none.
TEST(Compute, FarBelowTheLineAnObstructionLosesExactlyNothing) {
  for (const double mhz : {1e20, 1e30, 1e100, 1e308}) {
    PathInputs first = Example(-4000, 100);
    first.frequencyMhz = mhz;
    const PathResults r1 = Compute(first);
    EXPECT_LT(r1.v1, -1e8) << mhz << " MHz";
    EXPECT_EQ(r1.diffraction1Db, 0) << mhz << " MHz";
    EXPECT_EQ(r1.totalLossDb, r1.diffraction2Db + r1.basicLossDb) << mhz << " MHz";

    PathInputs second = Example(300, -4000);
    second.frequencyMhz = mhz;
    const PathResults r2 = Compute(second);
    EXPECT_LT(r2.v2, -1e8) << mhz << " MHz";
    EXPECT_EQ(r2.diffraction2Db, 0) << mhz << " MHz";
  }
}

TEST(Compute, UnitGainsLeaveTheOverallLossEqualToTheTotal) {
  const PathResults r = Compute(Example());
  EXPECT_EQ(r.overallLossDb, r.totalLossDb);
}

// Paths close to the edge of the domain are valid and keep their own figures: the tops
// 499.9998 m apart in height over 0.5 km, a height 999.9995 m below a 1 km leg.
TEST(Compute, PathsJustInsideTheDomainKeepTheirTrueAngles) {
  PathInputs close = engine_test::Bounded(Path(10, 0.5, 10, 600, 100.0002, 100));
  EXPECT_EQ(close.d2Km, 0.5);
  EXPECT_NEAR(Compute(close).bendingAngle2Degrees, -89.4, 0.05);

  PathInputs deep = engine_test::Bounded(Path(1, 5, 10, -999.9995, 100, 100));
  EXPECT_EQ(deep.h1Metres, -999.9995);
  EXPECT_NEAR(Compute(deep).bendingAngle1Degrees, -102.7, 0.05);
}

}  // namespace
