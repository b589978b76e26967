// What must hold for every path: the signs of the two-edge construction, and agreement
// with an independent reference wherever that does not overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "computed_path.h"
#include "engine/compute.h"
#include "random_paths.h"
#include "reference_path.h"

namespace {

using engine_test::kResultFields;
using engine_test::RandomPaths;

constexpr int kPaths = 20000;

TEST(ComputeGeometry, TopsThatProtrudeBendTheRayDownwards) {
  RandomPaths paths(20240611);
  for (int i = 0; i < kPaths; ++i) {
    const PathInputs in = paths.Ordinary();
    const PathResults r = Compute(in);
    // A top that protrudes turns the ray downwards, and its parameter has the same sign.
    if (std::fabs(r.margin1Metres) > 1e-6) {
      ASSERT_EQ(r.bendingAngle1Degrees > 0, r.margin1Metres > 0) << "path " << i;
      ASSERT_EQ(r.v1 > 0, r.margin1Metres > 0) << "path " << i;
    }
    if (std::fabs(r.margin2Metres) > 1e-6) {
      ASSERT_EQ(r.bendingAngle2Degrees > 0, r.margin2Metres > 0) << "path " << i;
      ASSERT_EQ(r.v2 > 0, r.margin2Metres > 0) << "path " << i;
    }
    if (in.h1Metres > 0 && in.h2Metres > 0) {
      ASSERT_TRUE(r.margin1Metres > 0 || r.margin2Metres > 0) << "path " << i;
    }
    ASSERT_GE(r.diffraction1Db, 0);
    ASSERT_GE(r.diffraction2Db, 0);
  }
}

// The margins come from the heights of the path, so their rounding is that of the
// largest height, not of the margin; the parameters and losses follow them.
TEST(ComputeGeometry, MatchesTheReferenceOnOrdinaryPaths) {
  RandomPaths paths(7);
  for (int i = 0; i < kPaths; ++i) {
    const PathInputs in = paths.Ordinary();
    const PathResults want = engine_test::ReferenceResults(in);
    const PathResults got = Compute(in);
    const double heights = std::max({std::fabs(in.h1Metres), std::fabs(in.h2Metres), 1.0});
    for (const auto& field : kResultFields) {
      const double w = want.*field.member, h = got.*field.member;
      ASSERT_NEAR(h, w, 1e-12 * std::max(std::fabs(w), heights))
          << field.name << " on path " << i << " (" << in.d1Km << ", " << in.d2Km << ", " << in.d3Km
          << " km; " << in.h1Metres << ", " << in.h2Metres << " m; " << in.frequencyMhz << " MHz)";
    }
    ASSERT_EQ(got.twoEdgeRule, want.twoEdgeRule) << "path " << i;
  }
}

}  // namespace
