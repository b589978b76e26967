// What must hold for every path: the geometry of the two-edge construction, the entered
// parameters left alone, every derived field rewritten, and agreement with the steps
// written out literally wherever those do not overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "computed_path.h"
#include "plain_formulas.h"
#include "random_paths.h"

namespace {

using engine_test::Computed;
using engine_test::ComputedPath;
using engine_test::kConstructionFields;
using engine_test::kResultFields;
using engine_test::RandomPaths;

constexpr int kPaths = 20000;

TEST(ComputeGeometry, ConstructionAgreesWithItsClosedForms) {
  RandomPaths paths(20240611);
  for (int i = 0; i < kPaths; ++i) {
    const ComputedPath p = Computed(paths.Ordinary());
    const engine::Construction& s = p.c;
    const double H1 = p.in.h1Metres, H2 = p.in.h2Metres;
    const double h3 = H2 * s.l1 / (s.l1 + s.l2);
    const double h7 = H1 * s.l3 / (s.l2 + s.l3);
    const double phi1 = std::atan(H1 / (1000 * s.l1)) + s.theta2;
    const double phi2 = s.theta7 - s.theta2;
    ASSERT_NEAR(s.h3, h3, 1e-11 * std::max(std::fabs(h3), 1.0)) << "path " << i;
    ASSERT_NEAR(s.h7, h7, 1e-11 * std::max(std::fabs(h7), 1.0)) << "path " << i;
    ASSERT_NEAR(s.phi1, phi1, 1e-12) << "path " << i;
    ASSERT_NEAR(s.phi2, phi2, 1e-12) << "path " << i;
    // A top that protrudes turns the ray downwards, and its parameter has the same sign.
    const PathResults& r = p.r;
    if (std::fabs(r.margin1Metres) > 1e-6) {
      ASSERT_EQ(r.bendingAngle1Degrees > 0, r.margin1Metres > 0) << "path " << i;
      ASSERT_EQ(r.v1 > 0, r.margin1Metres > 0) << "path " << i;
    }
    if (std::fabs(r.margin2Metres) > 1e-6) {
      ASSERT_EQ(r.bendingAngle2Degrees > 0, r.margin2Metres > 0) << "path " << i;
      ASSERT_EQ(r.v2 > 0, r.margin2Metres > 0) << "path " << i;
    }
    if (H1 > 0 && H2 > 0) {
      ASSERT_TRUE(r.margin1Metres > 0 || r.margin2Metres > 0) << "path " << i;
    }
    ASSERT_GE(r.diffraction1Db, 0);
    ASSERT_GE(r.diffraction2Db, 0);
  }
}

TEST(ComputeGeometry, MatchesTheLiteralStepsOnOrdinaryPaths) {
  RandomPaths paths(7);
  for (int i = 0; i < kPaths; ++i) {
    const PathInputs in = paths.Ordinary();
    const ComputedPath plain = engine_test::PlainCompute(in);
    const ComputedPath got = Computed(in);
    const auto near = [&](const char* name, double want, double have) {
      ASSERT_NEAR(have, want, 1e-12 * std::max(std::fabs(want), 1.0))
          << name << " on path " << i << " (" << in.d1Km << ", " << in.d2Km << ", " << in.d3Km
          << " km; " << in.h1Metres << ", " << in.h2Metres << " m; " << in.frequencyMhz << " MHz)";
    };
    for (const auto& field : kConstructionFields)
      near(field.name, plain.c.*field.member, got.c.*field.member);
    for (const auto& field : kResultFields) near(field.name, plain.r.*field.member, got.r.*field.member);
    ASSERT_EQ(got.r.twoEdgeRule, plain.c.h6 > 0) << "path " << i;
  }
}

}  // namespace
