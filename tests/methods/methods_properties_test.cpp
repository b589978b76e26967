// What every method must do on every path: names that read back, finite losses to the
// calculator's bounds, symmetry between the two ends, and the single-edge limits.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

#include "methods/diffraction.h"
#include "methods/knife_edge.h"
#include "support/edge_parameters.h"

namespace {

using methods::DiffractionEstimate;
using methods::EdgePath;
using methods::EstimateDiffraction;
using methods::kMethodNames;
using methods::Method;

TEST(MethodNames, ReadBackAndNothingElseIsAName) {
  for (const methods::MethodName& entry : kMethodNames) {
    EXPECT_EQ(methods::MethodNamed(entry.name), entry.method) << entry.name;
    EXPECT_EQ(methods::NameOf(entry.method), entry.name);
  }
  for (const char* other : {"screen", "EP-LC", "ep_lc", "", "vogler "}) {
    EXPECT_EQ(methods::MethodNamed(other), std::nullopt) << other;
  }
}

std::string Describe(const EdgePath& p) {
  return std::to_string(p.span1Km) + ", " + std::to_string(p.span2Km) + ", " +
         std::to_string(p.span3Km) + " km; " + std::to_string(p.h1Metres) + ", " +
         std::to_string(p.h2Metres) + " m; " + std::to_string(p.frequencyMhz) + " MHz";
}

/// perKm metres per km of span, held within the doubles as the bounds hold a height.
double HeightOver(double perKm, double spanKm) {
  return std::fmax(-DBL_MAX, std::fmin(DBL_MAX, perKm * spanKm * 1000));
}

TEST(EveryMethod, GivesAFiniteLossToTheBoundsOfTheCalculator) {
  // Spans from a steep metre-long leg's horizontal to beyond any planet; heights to 999
  // times the span either way; frequencies from the least to the largest double.
  const double spans[] = {1.4e-6, 0.001, 30, 1e7, DBL_MAX / 4};
  const double heightsPerKm[] = {-999, -1, -1e-7, 1e-7, 0.5, 999};
  const double frequencies[] = {0.01, 1000, 1e200, DBL_MAX};
  for (double a : spans) {
    for (double b : {1.4e-6, 2.0, DBL_MAX / 4}) {
      for (double r1 : heightsPerKm) {
        for (double r2 : heightsPerKm) {
          for (double f : frequencies) {
            const EdgePath p{a, b, 3, HeightOver(r1, a), HeightOver(r2, 3), f};
            for (const methods::MethodName& m : kMethodNames) {
              const DiffractionEstimate e = EstimateDiffraction(m.method, p);
              ASSERT_TRUE(std::isfinite(e.totalDb)) << m.name << ": " << Describe(p);
              ASSERT_TRUE(std::isfinite(e.edge1Db.value_or(0)) &&
                          std::isfinite(e.edge2Db.value_or(0)))
                  << m.name << ": " << Describe(p);
            }
          }
        }
      }
    }
  }
}

EdgePath Reversed(const EdgePath& p) {
  return {p.span3Km, p.span2Km, p.span1Km, p.h2Metres, p.h1Metres, p.frequencyMhz};
}

TEST(EveryMethod, SwapsTheEdgesAndKeepsTheLossWhenThePathIsTurnedRound) {
  const EdgePath paths[] = {
      {10, 5, 10, 200, 150, 100},    {0.8, 1.2, 0.8, 2.4, 2.0, 1500}, {3, 0.2, 7, 40, 45, 900},
      {20, 3, 1, -30, 80, 450},      {2, 9, 4, 15, -60, 60},          {5, 5, 5, -100, -120, 2000},
      {1, 0.01, 1, 30, 30.5, 10000}, {50, 10, 2, 600, 30, 30},
  };
  for (const EdgePath& p : paths) {
    for (const methods::MethodName& m : kMethodNames) {
      const DiffractionEstimate forth = EstimateDiffraction(m.method, p);
      const DiffractionEstimate back = EstimateDiffraction(m.method, Reversed(p));
      EXPECT_NEAR(forth.totalDb, back.totalDb, 1e-8) << m.name << ": " << Describe(p);
      EXPECT_EQ(forth.edge1Db.has_value(), back.edge2Db.has_value()) << m.name;
      if (forth.edge1Db && back.edge2Db) {
        EXPECT_NEAR(*forth.edge1Db, *back.edge2Db, 1e-9) << m.name << ": " << Describe(p);
        EXPECT_NEAR(*forth.edge2Db, *back.edge1Db, 1e-9) << m.name << ": " << Describe(p);
      }
      EXPECT_EQ(forth.spacingCorrectionApplied, back.spacingCorrectionApplied) << m.name;
    }
  }
}

TEST(EveryMethod, LeavesTheOtherEdgesExactLossWhenATopLiesFarBelow) {
  // 12, 3, 9 km at 600 MHz; the second top 40 m above the line, the first 30 km below it
  // (its ripples, about 2/|v| dB, are then below 0.003 dB).
  const EdgePath p{12, 3, 9, -30000, 40, 600};
  const double lambda = 299792458 / 600e6;
  const double v2Whole = 40 * std::sqrt(2 / lambda * (1 / 15e3 + 1 / 9e3));
  const double expected = methods::KnifeEdgeLossDb(v2Whole);
  for (const methods::MethodName& m : kMethodNames) {
    EXPECT_NEAR(EstimateDiffraction(m.method, p).totalDb, expected, 0.01) << m.name;
    EXPECT_NEAR(EstimateDiffraction(m.method, Reversed(p)).totalDb, expected, 0.01) << m.name;
    // Both tops far below: free space.
    EXPECT_NEAR(EstimateDiffraction(m.method, {12, 3, 9, -30000, -25000, 600}).totalDb, 0, 0.01)
        << m.name;
  }
}

/// Tc of P.526 by its formula, for tops above the line between the antennas: p and q the
/// main and the other's parameters over the whole path, tan alpha = sqrt(b(a+b+c)/(ac)).
double SeparationCorrectionDb(const EdgePath& e) {
  const double lambda = 299792458 / (e.frequencyMhz * 1e6);
  const double a = e.span1Km * 1000, b = e.span2Km * 1000, c = e.span3Km * 1000;
  const double v1 = e.h1Metres * std::sqrt(2 / lambda * (a + b + c) / ((b + c) * a));
  const double v2 = e.h2Metres * std::sqrt(2 / lambda * (a + b + c) / ((a + b) * c));
  const double p = std::fmax(v1, v2), q = std::fmin(v1, v2);
  const double alpha = std::atan(std::sqrt(b * (a + b + c) / (a * c)));
  return (12 - 20 * std::log10(2 / (1 - alpha / std::numbers::pi))) * std::pow(q / p, 2 * p);
}

TEST(SpacingCorrection, IsWholeAbove15DbNoneAtGrazingAndInProportionBetween) {
  // 1.6, 2.4, 1.6 km at 1500 MHz: 240 and 200 m shadow deeply (about 37 and 34 dB),
  // 2.4 and 2.0 m on half the spans hardly (about 8 dB each, so 0.2 of the way from the
  // grazing 6.02 dB to 15 dB).
  const EdgePath deep{1.6, 2.4, 1.6, 240, 200, 1500};
  const EdgePath shallow{0.8, 1.2, 0.8, 2.4, 2.0, 1500};
  const double lc = 10 * std::log10(4.0 * 4.0 / (2.4 * 5.6));  // (a+b)(b+c) / (b(a+b+c))

  const DiffractionEstimate deepLc = EstimateDiffraction(Method::EpLc, deep);
  const DiffractionEstimate deepEp = EstimateDiffraction(Method::EpExact, deep);
  EXPECT_TRUE(deepLc.spacingCorrectionApplied);
  EXPECT_NEAR(deepLc.correctionDb, lc, 1e-12);
  EXPECT_NEAR(deepLc.totalDb, deepEp.totalDb + lc, 1e-12);

  const DiffractionEstimate shallowEp = EstimateDiffraction(Method::EpExact, shallow);
  const double share = (std::fmin(*shallowEp.edge1Db, *shallowEp.edge2Db) - 20 * std::log10(2.0)) /
                       (15 - 20 * std::log10(2.0));
  ASSERT_GT(share, 0.1);
  ASSERT_LT(share, 0.4);
  const double shallowLcDb = 10 * std::log10(2.0 * 2.0 / (1.2 * 2.8));
  const DiffractionEstimate shallowLc = EstimateDiffraction(Method::EpLc, shallow);
  EXPECT_TRUE(shallowLc.spacingCorrectionApplied);
  EXPECT_NEAR(shallowLc.correctionDb, share * shallowLcDb, 1e-12);
  EXPECT_NEAR(shallowLc.totalDb, shallowEp.totalDb + share * shallowLcDb, 1e-12);

  // Tops just below their lines (J just below 6.02 dB) take no correction.
  const EdgePath grazing = support::WithParameters({0.8, 1.2, 0.8, 0, 0, 1500}, -1e-3, -1e-3);
  EXPECT_FALSE(EstimateDiffraction(Method::EpLc, grazing).spacingCorrectionApplied);
  EXPECT_EQ(EstimateDiffraction(Method::EpLc, grazing).totalDb,
            EstimateDiffraction(Method::EpExact, grazing).totalDb);

  // P.526 takes the similar-edges form exactly where Lc is whole; the predominant-edge
  // form, Deygout's sum less Tc, where it is none; and the same shares of each between.
  const DiffractionEstimate deepP526 = EstimateDiffraction(Method::P526, deep);
  EXPECT_TRUE(deepP526.spacingCorrectionApplied);
  EXPECT_EQ(deepP526.totalDb, deepLc.totalDb);
  const double similar = shallowEp.totalDb + shallowLcDb;
  const double predominant =
      EstimateDiffraction(Method::Deygout, shallow).totalDb - SeparationCorrectionDb(shallow);
  EXPECT_NEAR(EstimateDiffraction(Method::P526, shallow).totalDb,
              share * similar + (1 - share) * predominant, 1e-9);
  const EdgePath apart{2, 9, 4, 15, 200, 600};  // the first top below the line to the second
  EXPECT_NEAR(EstimateDiffraction(Method::P526, apart).totalDb,
              EstimateDiffraction(Method::Deygout, apart).totalDb - SeparationCorrectionDb(apart),
              1e-9);
  EXPECT_FALSE(EstimateDiffraction(Method::P526, apart).spacingCorrectionApplied);
}

}  // namespace
