// No method's loss jumps: on both sides of every place where a closed form used to change
// formula, and the values there against the exact two-screen loss and its closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "methods/diffraction.h"
#include "methods/knife_edge.h"
#include "methods/path_helpers.h"
#include "support/edge_parameters.h"
#include "support/former_switches.h"

namespace {

using methods::DiffractionEstimate;
using methods::EdgePath;
using methods::EstimateDiffraction;
using methods::kMethodNames;
using methods::Method;
using support::Crossing;
using support::FormerSwitches;
using support::WithParameters;

TEST(EveryMethod, ChangesByNoMoreThanAHundredthOfADbAcrossAFormerSwitch) {
  for (const Crossing& row : FormerSwitches()) {
    for (const methods::MethodName& m : kMethodNames) {
      const DiffractionEstimate below = EstimateDiffraction(m.method, row.below);
      const DiffractionEstimate above = EstimateDiffraction(m.method, row.above);
      EXPECT_NEAR(below.totalDb, above.totalDb, 0.01) << m.name << ": " << row.what;
      if (row.splitKept && below.edge1Db && above.edge1Db) {
        EXPECT_NEAR(*below.edge1Db, *above.edge1Db, 0.01) << m.name << ": " << row.what;
        EXPECT_NEAR(*below.edge2Db, *above.edge2Db, 0.01) << m.name << ": " << row.what;
      }
    }
  }
}

TEST(EveryMethod, ChangesSmoothlyAlongAWalkThroughEveryFormOfTheCloseSpacedPath) {
  // 5, 0.5, 5 km at 1 GHz, both Epstein-Peterson parameters walked together from -2 to 8
  // and the second alone from -2 to 8 under a deep first: every form and every band
  // between them is passed. A step of 0.001 in v moves no loss by more than 0.1 dB (the
  // exact loss itself moves by up to 0.07 dB there; the old switches jumped by 1.4 to 13 dB).
  const EdgePath close{5, 0.5, 5, 0, 0, 1000};
  for (bool together : {true, false}) {
    for (const methods::MethodName& m : kMethodNames) {
      double last = std::nan(""), largest = 0, at = 0;
      for (int i = 0; i <= 10000; ++i) {
        const double v = -2 + i * 0.001;
        const double db =
            EstimateDiffraction(m.method, WithParameters(close, together ? v : 6, v)).totalDb;
        if (i > 0 && std::fabs(db - last) > largest) largest = std::fabs(db - last), at = v;
        last = db;
      }
      EXPECT_LT(largest, 0.1) << m.name << (together ? " both" : " second") << " near v = " << at;
    }
  }
}

/// The exact loss of two knife edges that both graze the line between the antennas:
/// the field is 1/4 + arcsin(alpha) / (2 pi) of free space, alpha = sqrt(a c / ((a+b)(b+c))).
double GrazingPairLossDb(const EdgePath& p) {
  const double a = p.span1Km, b = p.span2Km, c = p.span3Km;
  const double alpha = std::sqrt(a * c / ((a + b) * (b + c)));
  return -20 * std::log10(0.25 + std::asin(alpha) / (2 * std::numbers::pi));
}

TEST(PredominantEdge, KeepsTheGrazingLossOfTwoEdgesAsBothTopsCrossTheLine) {
  // The correction Tc was made for this: at grazing it leaves Deygout's 12.04 dB at the
  // exact loss of the pair (less 0.04 dB). It now does so on both sides of the line.
  for (const EdgePath& spans : {EdgePath{5, 0.5, 5, 0, 0, 1000}, EdgePath{2, 1, 4, 0, 0, 3000},
                                EdgePath{1, 8, 1, 0, 0, 300}}) {
    const double exact = GrazingPairLossDb(spans);
    for (double h : {-1e-4, 1e-4}) {
      EdgePath p = spans;
      p.h1Metres = p.h2Metres = h;
      EXPECT_NEAR(EstimateDiffraction(Method::Vogler, p).totalDb, exact, 0.002) << h;
      EXPECT_NEAR(EstimateDiffraction(Method::P526, p).totalDb, exact + 0.041, 0.002) << h;
    }
  }
  // The close-spaced path's exact grazing loss.
  EXPECT_NEAR(GrazingPairLossDb({5, 0.5, 5, 0, 0, 1000}), 7.298, 0.0005);
}

TEST(TwoEdgeConstruction, PassesToDeygoutsAsATopSinksBelowItsLine) {
  // 10, 5, 10 km at 100 MHz, the first top deep (v1 = 3): the second at its line is
  // Epstein-Peterson's two edges, at v2 = -0.78 and below Deygout's construction.
  const EdgePath wide{10, 5, 10, 0, 0, 100};
  const EdgePath atLine = WithParameters(wide, 3, 0), sunk = WithParameters(wide, 3, -0.78);
  const double lambda = methods::WavelengthMetres(100);
  const double v1Whole = atLine.h1Metres * std::sqrt(2 / lambda * (1 / 10e3 + 1 / 15e3));
  EXPECT_NEAR(EstimateDiffraction(Method::EpExact, atLine).totalDb,
              methods::KnifeEdgeLossDb(3) + methods::KnifeEdgeLossDb(0), 1e-9);
  EXPECT_NEAR(EstimateDiffraction(Method::EpExact, sunk).totalDb,
              EstimateDiffraction(Method::Deygout, sunk).totalDb, 1e-9);
  // Deygout's construction there: the first over the whole path, the second beneath the
  // line from it to the receiver.
  const double v1WholeSunk = sunk.h1Metres * std::sqrt(2 / lambda * (1 / 10e3 + 1 / 15e3));
  EXPECT_NEAR(EstimateDiffraction(Method::Deygout, sunk).totalDb,
              methods::KnifeEdgeLossDb(v1WholeSunk) + methods::KnifeEdgeLossDb(-0.78), 1e-9);
  EXPECT_GT(v1Whole, 3);  // the whole path's parameter is the larger: what the old switch jumped by
}

}  // namespace

namespace {

/// The values of v2 from -2 to 8, in steps of 0.001 (half a step off the round values), at
/// which a method's form changes on
/// 5, 0.5, 5 km at 1 GHz with the first top at v1 = 6, each with the form it changes to.
std::vector<std::pair<double, std::string>> FormChanges(Method method) {
  std::vector<std::pair<double, std::string>> changes;
  std::string last;
  for (int i = 0; i <= 10000; ++i) {
    const double v2 = -2 + (i + 0.5) * 0.001;
    const std::string form(methods::FormOf(method, WithParameters({5, 0.5, 5, 0, 0, 1000}, 6, v2)));
    if (i > 0 && form != last) changes.emplace_back(v2, form);
    last = form;
  }
  return changes;
}

TEST(MethodForms, ChangeWhereTheSharesSayAsTheSecondTopRises) {
  const double v15 = support::ParameterOfLoss(15);
  struct Expected {
    Method method;
    std::vector<std::pair<double, std::string>> changes;
  };
  const Expected expected[] = {
      {Method::EpExact, {{-0.78, "two edges passing to Deygout's"}, {0, "two edges"}}},
      {Method::EpLc,
       {{-0.78, "two edges passing to Deygout's"},
        {0, "two edges with part of Lc"},
        {v15, "two edges with Lc"}}},
      {Method::P526, {{0, "similar and predominant edge mixed"}, {v15, "similar edges"}}},
      // The spans are even: the second becomes main where its top matches the first's.
      {Method::Deygout, {{6, "2nd top main"}}},
      {Method::Vogler, {}},
  };
  for (const Expected& e : expected) {
    const auto changes = FormChanges(e.method);
    ASSERT_EQ(changes.size(), e.changes.size()) << methods::NameOf(e.method);
    for (std::size_t i = 0; i < changes.size(); ++i) {
      EXPECT_NEAR(changes[i].first, e.changes[i].first, 0.0015) << methods::NameOf(e.method);
      EXPECT_EQ(changes[i].second, e.changes[i].second) << methods::NameOf(e.method);
    }
  }
  // Deygout's main edge changes where both tops have the same parameter over the whole path.
  const EdgePath atSwap = support::EqualWholeParameters({1, 3, 9, 0, 0, 600}, 2);
  EdgePath first = atSwap, second = atSwap;
  first.h1Metres += 0.01, second.h1Metres -= 0.01;
  EXPECT_EQ(methods::FormOf(Method::Deygout, first), "1st top main");
  EXPECT_EQ(methods::FormOf(Method::Deygout, second), "2nd top main");
  EXPECT_EQ(methods::FormOf(Method::Vogler, {5, 0.5, 5, 1e300, 1e300, 1000}), "deep-shadow limit");
}

}  // namespace
