// A top exactly on the line joining its neighbours has a margin of exactly 0: effective,
// and for the 2nd top the choice of the single-edge rule. Rounding noise must not decide
// that, and no margin that is really there may be swallowed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "computed_path.h"
#include "plain_formulas.h"
#include "random_paths.h"

namespace {

using engine_test::Path;

enum class OnItsLine { First, Second };

struct LevelCase {
  const char* what;
  PathInputs path;
  OnItsLine top;
};

// Paths typed with round numbers whose top lies exactly on its line: the 2nd top on the
// line from the 1st top to the receiver when D3 = k D2 and H2 = k (H1 - H2), the legs
// then being similar triangles; and the mirror image for the 1st top.
std::vector<LevelCase> LevelCases() {
  std::vector<LevelCase> cases = {
      {"10 5 10 300 200", Path(10, 5, 10, 300, 200, 100), OnItsLine::Second},
      {"10 5 10 200 300", Path(10, 5, 10, 200, 300, 100), OnItsLine::First},
      {"1 1 1 20 10", Path(1, 1, 1, 20, 10, 100), OnItsLine::Second},
  };
  for (const double k : {0.5, 1.0, 2.0, 3.0, 4.0})
    for (const double d2 : {0.8, 1.0, 5.0, 7.5, 20.0})
      for (const double h1 : {30.0, 150.0, 300.0, 600.0}) {
        const double h2 = h1 * k / (1 + k);
        cases.push_back({"similar legs, 2nd top", Path(10, d2, k * d2, h1, h2, 100), OnItsLine::Second});
        cases.push_back({"similar legs, 1st top", Path(k * d2, d2, 10, h2, h1, 100), OnItsLine::First});
      }
  return cases;
}

TEST(ComputeMargins, ATopExactlyOnItsLineHasAMarginOfExactlyZero) {
  for (const LevelCase& c : LevelCases()) {
    const PathResults r = Compute(c.path);
    const double margin = c.top == OnItsLine::First ? r.margin1Metres : r.margin2Metres;
    SCOPED_TRACE(testing::Message() << c.what << ": " << c.path.d1Km << " " << c.path.d2Km << " "
                                    << c.path.d3Km << " " << c.path.h1Metres << " " << c.path.h2Metres);
    EXPECT_EQ(margin, 0.0);
    EXPECT_FALSE(std::signbit(margin)) << "shown as -0.000";
    EXPECT_TRUE(r.FirstEffective() && r.SecondEffective());
    // A 2nd top that does not rise above its line leaves the 1st alone.
    if (c.top == OnItsLine::Second) {
      EXPECT_FALSE(r.twoEdgeRule);
    }
    EXPECT_NEAR(c.top == OnItsLine::First ? r.diffraction1Db : r.diffraction2Db, 6.033, 5e-4);
  }
}

TEST(ComputeMargins, ASecondTopOnItsLineTakesTheSingleEdgeFigures) {
  // 1 1 1 20 10: with the single-edge rule the 1st obstruction loses 10.1 dB and the
  // receiver gets 15.49 nano-watts (the two-edge rule would give 10.7 dB, 13.53 nW).
  const PathResults r = Compute(Path(1, 1, 1, 20, 10, 100));
  EXPECT_NEAR(r.diffraction1Db, 10.1, 0.05);
  EXPECT_NEAR(r.powerPicowatts, 15490, 5);
}

// A nanometre above or below the line is a margin like any other: it keeps its sign,
// its verdict and its rule.
TEST(ComputeMargins, ANanometreOffTheLineIsKept) {
  for (const double offset : {1e-9, -1e-9, 1e-6, -1e-6}) {
    const PathResults second = Compute(Path(10, 5, 10, 300, 200 + offset, 100));
    EXPECT_NE(second.margin2Metres, 0) << offset;
    EXPECT_EQ(second.margin2Metres > 0, offset > 0) << offset;
    EXPECT_EQ(second.twoEdgeRule, offset > 0) << offset;
    EXPECT_EQ(second.SecondEffective(), offset > 0) << offset;

    const PathResults first = Compute(Path(10, 5, 10, 200 + offset, 300, 100));
    EXPECT_EQ(first.margin1Metres > 0, offset > 0) << offset;
    EXPECT_EQ(first.FirstEffective(), offset > 0) << offset;
  }
}

// Over ordinary paths every margin larger than a millionth of a millimetre per kilometre
// of height is the literal difference, to the last few digits.
TEST(ComputeMargins, PlainlyNonZeroMarginsAreUntouched) {
  engine_test::RandomPaths paths(2718);
  int kept = 0;
  for (int i = 0; i < 20000; ++i) {
    const PathInputs in = paths.Ordinary();
    const engine_test::ComputedPath plain = engine_test::PlainCompute(in);
    const PathResults r = Compute(in);
    const double scale = std::fmax(std::fabs(in.h1Metres), std::fabs(in.h2Metres));
    for (const auto& [got, want] : {std::pair{r.margin1Metres, plain.r.margin1Metres},
                                    std::pair{r.margin2Metres, plain.r.margin2Metres}}) {
      if (std::fabs(want) < 1e-12 * scale) continue;
      ASSERT_NEAR(got, want, 1e-12 * scale) << "path " << i;
      ASSERT_NE(got, 0) << "path " << i;
      ++kept;
    }
  }
  EXPECT_GT(kept, 39000);
}

}  // namespace
