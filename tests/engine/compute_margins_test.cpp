// A top exactly on the line joining its neighbours has a margin of exactly 0: effective,
// and for the 2nd top the choice of the single-edge rule. Rounding noise must not decide
// that, and no margin that is really there may be swallowed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "computed_path.h"
#include "precise_margins.h"
#include "random_paths.h"
#include "reference_path.h"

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
        cases.push_back(
            {"similar legs, 2nd top", Path(10, d2, k * d2, h1, h2, 100), OnItsLine::Second});
        cases.push_back(
            {"similar legs, 1st top", Path(k * d2, d2, 10, h2, h1, 100), OnItsLine::First});
      }
  return cases;
}

TEST(ComputeMargins, ATopExactlyOnItsLineHasAMarginOfExactlyZero) {
  for (const LevelCase& c : LevelCases()) {
    const PathResults r = Compute(c.path);
    const double margin = c.top == OnItsLine::First ? r.margin1Metres : r.margin2Metres;
    SCOPED_TRACE(testing::Message()
                 << c.what << ": " << c.path.d1Km << " " << c.path.d2Km << " " << c.path.d3Km << " "
                 << c.path.h1Metres << " " << c.path.h2Metres);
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

// Where the bounds hold a height at 999.999 m per km and D2 at the height difference
// over 999.999, two legs are equally steep and a top lies on its line by construction.
// The line's height there comes through a near right angle and steep legs, so its last
// bits are noise a million units wide: the margin must still be exactly 0, whatever
// those bits, and stay 0 when an input moves by one unit in the last place.
TEST(ComputeMargins, ATopTheBoundsPutOnItsLineHasAMarginOfExactlyZero) {
  engine_test::RandomPaths paths(1618);
  for (int i = 0; i < 20000; ++i) {
    const bool secondTop = i % 2 == 1;
    const PathInputs in = paths.HeldCollinear(secondTop);
    PathInputs nudged = in;
    nudged.frequencyMhz = std::nextafter(in.frequencyMhz, 0.0);
    (secondTop ? nudged.h1Metres : nudged.h2Metres) *= 1 + 1e-15;
    for (const PathInputs& path : {in, nudged}) {
      const PathResults r = Compute(path);
      ASSERT_EQ(secondTop ? r.margin2Metres : r.margin1Metres, 0.0)
          << "path " << i << ": " << path.d1Km << " " << path.d2Km << " " << path.d3Km << " "
          << path.h1Metres << " " << path.h2Metres;
      ASSERT_TRUE(secondTop ? r.SecondEffective() : r.FirstEffective()) << "path " << i;
      ASSERT_FALSE(secondTop && r.twoEdgeRule) << "path " << i;
    }
  }
}

// A millionth of a metre in the 1st top's height must not swing the overall loss by
// 4 dB, as it did while noise decided the 2nd top's verdict on this held path.
TEST(ComputeMargins, AHeldPathDoesNotJumpWithTheLastDigitOfAHeight) {
  const PathResults at = Compute(engine_test::Bounded(Path(2, 0.1, 1, 1400, 5000, 100, 1, 1, 1)));
  const PathResults off =
      Compute(engine_test::Bounded(Path(2, 0.1, 1, 1400.000001, 5000, 100, 1, 1, 1)));
  EXPECT_EQ(at.margin2Metres, 0.0);
  EXPECT_EQ(off.margin2Metres, 0.0);
  EXPECT_EQ(at.twoEdgeRule, off.twoEdgeRule);
  EXPECT_NEAR(at.overallLossDb, off.overallLossDb, 1e-6);
}

// Paths just off the held line: D2 a little longer than the held distance, from a part
// in 10^16 (the same double, or the next) to a part in 100. Against the 50-digit margins, every
// margin larger than a ten-millionth of the heights is kept with its sign, and only smaller ones
// become 0.
TEST(ComputeMargins, MarginsNextToAHeldLineKeepTheirSign) {
  engine_test::RandomPaths paths(31415);
  int kept = 0, zeroed = 0;
  for (int i = 0; i < 20000; ++i) {
    const bool secondTop = i % 2 == 1;
    PathInputs in = paths.HeldCollinear(secondTop);
    in.d2Km *= 1 + std::pow(10.0, paths.Uniform(-16, -2));
    const engine_test::PreciseMargins precise = engine_test::PreciseMarginsOf(in);
    const PathResults r = Compute(in);
    const double want = secondTop ? precise.margin2Metres : precise.margin1Metres;
    const double got = secondTop ? r.margin2Metres : r.margin1Metres;
    const double scale = std::fmax(std::fabs(in.h1Metres), std::fabs(in.h2Metres));
    SCOPED_TRACE(testing::Message() << "path " << i << ": want " << want << ", got " << got);
    if (got == 0) {
      ASSERT_LT(std::fabs(want), 1e-7 * scale);
      ++zeroed;
    } else {
      ASSERT_NEAR(got, want, 1e-8 * scale);
    }
    if (std::fabs(want) > 1e-7 * scale) {
      ASSERT_EQ(got > 0, want > 0);
      ++kept;
    }
  }
  EXPECT_GT(kept, 10000);
  EXPECT_GT(zeroed, 100);
}

// Over ordinary paths every margin larger than a millionth of a millimetre per kilometre
// of height is the literal difference, to the last few digits.
TEST(ComputeMargins, PlainlyNonZeroMarginsAreUntouched) {
  engine_test::RandomPaths paths(2718);
  int kept = 0;
  for (int i = 0; i < 20000; ++i) {
    const PathInputs in = paths.Ordinary();
    const PathResults reference = engine_test::ReferenceResults(in);
    const PathResults r = Compute(in);
    const double scale = std::fmax(std::fabs(in.h1Metres), std::fabs(in.h2Metres));
    for (const auto& [got, want] : {std::pair{r.margin1Metres, reference.margin1Metres},
                                    std::pair{r.margin2Metres, reference.margin2Metres}}) {
      if (std::fabs(want) < 1e-12 * scale) continue;
      ASSERT_NEAR(got, want, 1e-12 * scale) << "path " << i;
      ASSERT_NE(got, 0) << "path " << i;
      ++kept;
    }
  }
  EXPECT_GT(kept, 39000);
}

}  // namespace
