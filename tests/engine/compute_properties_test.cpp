// What must hold for every path: the geometry of the two-edge construction, the entered
// parameters left alone, every derived field rewritten, and agreement with the steps
// written out literally wherever those do not overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/compute.h"
#include "plain_formulas.h"
#include "random_paths.h"
#include "state_fields.h"

namespace {

using engine_test::kDerivedFields;
using engine_test::kEnteredFields;
using engine_test::RandomPaths;

constexpr int kPaths = 20000;

TEST(ComputeGeometry, ConstructionAgreesWithItsClosedForms) {
  RandomPaths paths(20240611);
  for (int i = 0; i < kPaths; ++i) {
    CalculatorState s = paths.Ordinary();
    COMPUTE(s);
    const double h3 = s.H2 * s.L1 / (s.L1 + s.L2);
    const double h7 = s.H1 * s.L3 / (s.L2 + s.L3);
    const double phi1 = std::atan(s.H1 / (1000 * s.L1)) + s.THETA2;
    const double phi2 = s.THETA7 - s.THETA2;
    ASSERT_NEAR(s.H3, h3, 1e-11 * std::max(std::fabs(h3), 1.0)) << "path " << i;
    ASSERT_NEAR(s.H7, h7, 1e-11 * std::max(std::fabs(h7), 1.0)) << "path " << i;
    ASSERT_NEAR(s.PHI1, phi1, 1e-12) << "path " << i;
    ASSERT_NEAR(s.PHI2, phi2, 1e-12) << "path " << i;
    // A top that protrudes turns the ray downwards, and its parameter has the same sign.
    if (std::fabs(s.H5) > 1e-6) {
      ASSERT_EQ(s.PHI1 > 0, s.H5 > 0) << "path " << i;
      ASSERT_EQ(s.V1 > 0, s.H5 > 0) << "path " << i;
    }
    if (std::fabs(s.H6) > 1e-6) {
      ASSERT_EQ(s.PHI2 > 0, s.H6 > 0) << "path " << i;
      ASSERT_EQ(s.V2 > 0, s.H6 > 0) << "path " << i;
    }
    if (s.H1 > 0 && s.H2 > 0) {
      ASSERT_TRUE(s.H5 > 0 || s.H6 > 0) << "path " << i;
    }
    ASSERT_GE(s.DB1, 0);
    ASSERT_GE(s.DB2, 0);
  }
}

TEST(ComputeGeometry, MatchesTheLiteralStepsOnOrdinaryPaths) {
  RandomPaths paths(7);
  for (int i = 0; i < kPaths; ++i) {
    CalculatorState s = paths.Ordinary();
    const CalculatorState plain = engine_test::PlainCompute(s);
    COMPUTE(s);
    for (const auto& field : kDerivedFields) {
      const double want = plain.*field.member, got = s.*field.member;
      ASSERT_NEAR(got, want, 1e-12 * std::max(std::fabs(want), 1.0))
          << field.name << " on path " << i << " (" << s.D1 << ", " << s.D2 << ", " << s.D3
          << " km; " << s.H1 << ", " << s.H2 << " m; " << s.F << " MHz)";
    }
  }
}

TEST(ComputeState, LeavesTheEnteredParametersAlone) {
  RandomPaths paths(99);
  for (int i = 0; i < 2000; ++i) {
    const CalculatorState entered = i % 2 ? paths.Ordinary() : paths.Extreme();
    CalculatorState s = entered;
    COMPUTE(s);
    for (const auto& field : kEnteredFields)
      ASSERT_EQ(s.*field.member, entered.*field.member) << field.name << " on path " << i;
  }
}

// Whatever an earlier computation or a fresh state left in the derived fields, the
// results depend on the entered parameters alone.
TEST(ComputeState, RewritesEveryDerivedField) {
  RandomPaths paths(5);
  for (int i = 0; i < 200; ++i) {
    CalculatorState fresh = paths.Ordinary();
    CalculatorState stale = fresh;
    for (const auto& field : kDerivedFields)
      stale.*field.member = i % 2 ? std::numeric_limits<double>::quiet_NaN() : 1e300;
    COMPUTE(fresh);
    COMPUTE(stale);
    for (const auto& field : kDerivedFields)
      ASSERT_EQ(stale.*field.member, fresh.*field.member) << field.name << " on path " << i;
  }
}

}  // namespace
