// The analysis of one path: the bounds as the calculator applies them, the Earth's bulge
// raising each top, the Fresnel clearance, and a path without a solution reported, never
// computed on.

#include "analysis/path_analysis.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using analysis::AnalysePath;
using analysis::AnalysisOptions;
using analysis::PathAnalysis;

constexpr double kEarthRadiusKm = 6371;
constexpr double kLightMetresPerSecond = 299792458;

PathInputs WorkedExample() {
  return {10, 5, 10, 200, 150, 100, 1, 1, 100};
}

TEST(AnalysePath, TheWorkedExampleGivesTheCalculatorsFigures) {
  const PathAnalysis path = AnalysePath(WorkedExample());
  ASSERT_TRUE(path.hasResults);
  EXPECT_FALSE(path.corrections.Any());
  EXPECT_NEAR(path.results.totalLossDb, 124.820, 5e-4);
  EXPECT_NEAR(path.results.powerPicowatts, 32.959, 5e-4);
  EXPECT_FALSE(path.extra) << "no options ask for more than the screen's figures";
  EXPECT_TRUE(path.error.empty());
}

TEST(AnalysePath, CorrectsTheInputsAsTheCalculatorDoes) {
  PathInputs entered = WorkedExample();
  entered.d1Km = 0;          // below the least slant distance
  entered.frequencyMhz = 0;  // below the least frequency
  const PathAnalysis path = AnalysePath(entered);
  EXPECT_TRUE(path.corrections.Has(InputField::D1));
  EXPECT_TRUE(path.corrections.Has(InputField::Frequency));
  EXPECT_FALSE(path.corrections.Has(InputField::D3));
  EXPECT_EQ(path.corrections.before[static_cast<std::size_t>(InputField::D1)], 0);
  EXPECT_EQ(path.inputs.d1Km, 0.001);
  EXPECT_EQ(path.inputs.frequencyMhz, 0.01);
  // The 200 m height is then held just below its 1 m slant distance.
  EXPECT_TRUE(path.corrections.Has(InputField::H1));
  EXPECT_NEAR(path.inputs.h1Metres, 0.999999, 1e-12);
}

// With k, each top rises by d1 d2 / (2 k a) over its horizontal distances to the
// antennas, and the screen's figures are those of the path with its tops so raised over
// the same horizontal spans.
TEST(AnalysePath, AKFactorRaisesEachTopByTheEarthsBulge) {
  AnalysisOptions options;
  options.kFactor = 4.0 / 3;
  const PathAnalysis flat = AnalysePath(WorkedExample());
  const PathAnalysis round = AnalysePath(WorkedExample(), options);
  ASSERT_TRUE(round.hasResults && round.extra);
  const double s1 = flat.results.span1Km, s2 = flat.results.span2Km, s3 = flat.results.span3Km;
  const double radiusKm = *options.kFactor * kEarthRadiusKm;
  const double bulge1 = 1000 * s1 * (s2 + s3) / (2 * radiusKm);
  const double bulge2 = 1000 * (s1 + s2) * s3 / (2 * radiusKm);
  EXPECT_NEAR(round.extra->bulge1Metres, bulge1, 1e-9);
  EXPECT_NEAR(round.extra->bulge2Metres, bulge2, 1e-9);
  EXPECT_NEAR(round.extra->bulge1Metres, 8.826, 5e-4);  // 9.998 km by 14.998 km at k = 4/3

  const double h1 = 200 + bulge1, h2 = 150 + bulge2;
  const PathInputs raised{std::hypot(s1, h1 / 1000),
                          std::hypot(s2, (h1 - h2) / 1000),
                          std::hypot(s3, h2 / 1000),
                          h1,
                          h2,
                          100,
                          1,
                          1,
                          100};
  const PathAnalysis expected = AnalysePath(raised);
  EXPECT_NEAR(round.results.totalLossDb, expected.results.totalLossDb, 1e-9);
  EXPECT_NEAR(round.results.margin1Metres, expected.results.margin1Metres, 1e-9);
  EXPECT_GT(round.results.totalLossDb, flat.results.totalLossDb);
  // The inputs stay those entered.
  EXPECT_EQ(round.inputs.h1Metres, 200);
  EXPECT_EQ(round.inputs.d1Km, 10);
}

// The first Fresnel zone at each top of the whole path, with c/f, and the clearance as a
// fraction of it: tops above the line between the antennas obstruct.
TEST(AnalysePath, FresnelClearanceOfEachTop) {
  AnalysisOptions options;
  options.methods = {analysis::MethodChoice{}};
  const PathAnalysis path = AnalysePath(WorkedExample(), options);
  ASSERT_TRUE(path.hasResults && path.extra);
  const double lambda = kLightMetresPerSecond / 100e6;
  const double s1 = path.results.span1Km * 1000,
               rest = (path.results.span2Km + path.results.span3Km) * 1000;
  EXPECT_NEAR(path.extra->wavelengthMetres, lambda, 1e-15);
  EXPECT_NEAR(path.extra->fresnel1Metres, std::sqrt(lambda * s1 * rest / (s1 + rest)), 1e-9);
  EXPECT_NEAR(path.extra->clearance1, -200 / path.extra->fresnel1Metres, 1e-12);
  EXPECT_EQ(path.extra->verdict1, methods::Clearance::Obstructed);
  EXPECT_EQ(path.extra->verdict2, methods::Clearance::Obstructed);
}

TEST(AnalysePath, EachMethodGivesItsFiguresInTheOrderAsked) {
  AnalysisOptions options;
  options.methods = *analysis::MethodsNamed("all");
  const PathAnalysis path = AnalysePath(WorkedExample(), options);
  ASSERT_TRUE(path.hasResults && path.extra);
  ASSERT_EQ(path.extra->methodCount, options.methods.size());
  for (std::size_t i = 0; i < options.methods.size(); ++i) {
    const analysis::MethodFigures& f = path.extra->methods[i];
    EXPECT_EQ(f.choice.Name(), options.methods[i].Name());
    EXPECT_NEAR(f.totalLossDb, f.diffractionDb + f.basicLossDb, 1e-9) << f.choice.Name();
    // Within the few dB by which the methods differ on this path.
    EXPECT_NEAR(f.totalLossDb, path.results.totalLossDb, 6) << f.choice.Name();
  }
  EXPECT_EQ(path.extra->methods[0].totalLossDb, path.results.totalLossDb);
}

TEST(AnalysePath, APathWithoutASolutionHasNoResultsAndSaysWhy) {
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    PathInputs entered = WorkedExample();
    entered.d1Km = bad;
    AnalysisOptions options;
    options.kFactor = 1.333;
    for (const AnalysisOptions& o : {AnalysisOptions{}, options}) {
      const PathAnalysis path = AnalysePath(entered, o);
      EXPECT_FALSE(path.hasResults) << bad;
      EXPECT_FALSE(path.extra) << bad;
      EXPECT_EQ(path.error, analysis::kNoSolution) << bad;
    }
  }
}

// A caller that analyses path after path into one PathAnalysis must find nothing of the
// path before: each kind of outcome written over each other kind is the fresh analysis.
TEST(AnalysePath, WrittenOverAnotherPathItIsTheFreshAnalysis) {
  AnalysisOptions all;
  all.methods = *analysis::MethodsNamed("all");
  all.kFactor = 4.0 / 3;
  PathInputs corrected = WorkedExample(), unsolvable = WorkedExample();
  corrected.d1Km = 0;
  unsolvable.d1Km = std::numeric_limits<double>::infinity();
  const std::pair<PathInputs, AnalysisOptions> cases[] = {
      {WorkedExample(), {}}, {WorkedExample(), all}, {corrected, {}}, {unsolvable, all}};
  for (const auto& [before, beforeOptions] : cases) {
    for (const auto& [entered, options] : cases) {
      PathAnalysis path = AnalysePath(before, beforeOptions);
      AnalysePath(entered, options, path);
      const PathAnalysis fresh = AnalysePath(entered, options);
      SCOPED_TRACE(::testing::Message() << "d1 " << before.d1Km << " then " << entered.d1Km);
      EXPECT_EQ(path.hasInputs, fresh.hasInputs);
      EXPECT_EQ(path.inputs.d1Km, fresh.inputs.d1Km);
      EXPECT_EQ(path.inputs.h1Metres, fresh.inputs.h1Metres);
      EXPECT_EQ(path.corrections.changed, fresh.corrections.changed);
      EXPECT_EQ(path.corrections.before, fresh.corrections.before);
      EXPECT_EQ(path.hasResults, fresh.hasResults);
      // Bit for bit: a path without a solution may have NaN among its results.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(path.results.margin2Metres),
                std::bit_cast<std::uint64_t>(fresh.results.margin2Metres));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(path.results.powerPicowatts),
                std::bit_cast<std::uint64_t>(fresh.results.powerPicowatts));
      EXPECT_EQ(path.extra.has_value(), fresh.extra.has_value());
      if (path.extra && fresh.extra) {
        EXPECT_EQ(path.extra->methodCount, fresh.extra->methodCount);
        EXPECT_EQ(path.extra->bulge1Metres, fresh.extra->bulge1Metres);
        EXPECT_EQ(path.extra->methods[5].totalLossDb, fresh.extra->methods[5].totalLossDb);
      }
      EXPECT_EQ(path.error, fresh.error);
    }
  }
}

}  // namespace

namespace {

// The worked example as D3 passes 15 km: the 2nd top reaches the line from the 1st to the
// receiver, the screen takes the 1st alone and the Epstein-Peterson methods begin to pass
// to Deygout's construction. A plot marks the methods' changes, not the screen's (which
// is where the 2nd obstruction stops being effective, marked as such).
TEST(FormChanges, NameEachMethodThatChangesFormAndWhatItBecomes) {
  AnalysisOptions all;
  all.methods = analysis::MethodsNamed("all").value();
  PathInputs before = WorkedExample(), after = WorkedExample();
  before.d3Km = 14.9, after.d3Km = 15.1;
  const PathAnalysis left = AnalysePath(before, all), right = AnalysePath(after, all);
  ASSERT_TRUE(left.extra && right.extra);
  EXPECT_EQ(left.extra->methods[0].form, "both tops in turn");
  EXPECT_EQ(right.extra->methods[0].form, "1st top alone");
  const std::vector<std::string> changes = analysis::FormChanges(*left.extra, *right.extra);
  const std::vector<std::string> expected = {"ep-exact: two edges passing to Deygout's",
                                             "ep-lc: two edges passing to Deygout's",
                                             "p526: predominant edge"};
  EXPECT_EQ(changes, expected);
  EXPECT_TRUE(analysis::FormChanges(*left.extra, *left.extra).empty());
}

}  // namespace
