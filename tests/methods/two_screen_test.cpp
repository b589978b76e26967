// Vogler's two-screen solution against his published figures, against the integral of its
// definition evaluated independently, and in its single-edge limit.

#include <gtest/gtest.h>

#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <complex>
#include <numbers>

#include "methods/diffraction.h"
#include "methods/faddeeva.h"
#include "methods/knife_edge.h"
#include "methods/path_helpers.h"
#include "support/edge_parameters.h"

namespace {

using methods::EdgePath;
using methods::EstimateDiffraction;
using methods::Method;
using Complex = std::complex<double>;
using methods::kLightMetresPerSecond;
using support::WithParameters;

struct PublishedCase {
  const char* name;
  EdgePath path;
  double exactDb;
};

// Vogler's exact two-screen losses as quoted in NTIA TR-26-580: flat paths at 1500 MHz,
// both antennas on the ground.
constexpr PublishedCase kPublished[] = {
    {"case 21", {0.8, 1.2, 0.8, 2.4, 2.0, 1500}, 13.991},
    {"case 23", {1.6, 2.4, 1.6, 240, 200, 1500}, 71.448},
};

TEST(TwoScreen, GivesVoglersPublishedLosses) {
  for (const PublishedCase& c : kPublished) {
    const methods::DiffractionEstimate e = EstimateDiffraction(Method::Vogler, c.path);
    EXPECT_NEAR(e.totalDb, c.exactDb, 0.002) << c.name;
    EXPECT_EQ(e.failure, "") << c.name;
    EXPECT_FALSE(e.edge1Db || e.edge2Db) << c.name;
  }
  // Far above both lines the spacing correction makes Epstein-Peterson exact.
  EXPECT_NEAR(EstimateDiffraction(Method::EpLc, kPublished[1].path).totalDb, kPublished[1].exactDb,
              0.002);
}

/// The integral as its definition writes it, on the path as given, with no reflection, no
/// change of variable and another rule (tanh-sinh to 1e-14 on [0, 14]). Good for
/// parameters of at least -1 and alpha up to 0.7, where the integrand neither overflows
/// nor lives beyond t = 14.
double DefinitionLossDb(const EdgePath& p) {
  const double r1 = 1000 * p.span1Km, r2 = 1000 * p.span2Km, r3 = 1000 * p.span3Km;
  const double k = 2 * std::numbers::pi * p.frequencyMhz * 1e6 / kLightMetresPerSecond;
  const double a1 = std::sqrt(r1 * r3 / ((r1 + r2) * (r2 + r3)));
  const double c2 = std::sqrt(r2 * (r1 + r2 + r3) / ((r1 + r2) * (r2 + r3)));
  const double theta1 = p.h1Metres / r1 + (p.h1Metres - p.h2Metres) / r2;
  const double theta2 = (p.h2Metres - p.h1Metres) / r2 + p.h2Metres / r3;
  const Complex i(0, 1);
  const Complex b1 = theta1 * std::sqrt(i * k * r1 * r2 / (2 * (r1 + r2)));
  const Complex b2 = theta2 * std::sqrt(i * k * r2 * r3 / (2 * (r2 + r3)));
  auto integrand = [&](double t) {
    return std::exp(-t * t - 2.0 * b1 * t) * methods::Faddeeva(i * (b2 - a1 * t));
  };
  boost::math::quadrature::tanh_sinh<double> rule;
  const Complex integral = rule.integrate(integrand, 0.0, 14.0, 1e-14);
  return -20 * std::log10(std::abs(c2 / (2 * std::sqrt(std::numbers::pi)) * integral));
}

TEST(TwoScreen, MatchesTheIntegralOfItsDefinitionOverTheParameterGrid) {
  // Even spans, a short gap, a long gap, a short last span: alpha 0.4, 0.67, 0.15, 0.41.
  const EdgePath spans[] = {{0.8, 1.2, 0.8, 0, 0, 1500},
                            {2, 1, 2, 0, 0, 300},
                            {1, 10, 3, 0, 0, 50},
                            {10, 2, 0.5, 0, 0, 3000}};
  const double parameters[] = {-1, -0.6, -0.2, 0, 0.3, 1, 1.8, 3, 6, 10};
  for (const EdgePath& s : spans) {
    for (double v1 : parameters) {
      for (double v2 : parameters) {
        const EdgePath p = WithParameters(s, v1, v2);
        const methods::DiffractionEstimate e = EstimateDiffraction(Method::Vogler, p);
        EXPECT_NEAR(e.totalDb, DefinitionLossDb(p), 1e-7)
            << "spans " << s.span1Km << ", " << s.span2Km << ", " << s.span3Km << "; v " << v1
            << ", " << v2;
        EXPECT_EQ(e.failure, "");
      }
    }
  }
}

TEST(TwoScreen, FallsToTheOtherEdgeAloneWhenATopSinksFarBelow) {
  // The first top sinking leaves the second's single-edge loss over the whole path, with
  // ripples of about 2/|v| dB from the sunken edge (v its parameter below the line from
  // the transmitter to the second top); both sunk leave free space, with the ripples of
  // both.
  const EdgePath base{5, 4, 6, 0, 25, 1000};
  for (double h1 : {-200.0, -2000.0, -20000.0, -200000.0}) {
    EdgePath p = base;
    p.h1Metres = h1;
    const double lambda = kLightMetresPerSecond / 1e9;
    const double v1 = (h1 - 25 * 5.0 / 9) * std::sqrt(2 / lambda * (1 / 5e3 + 1 / 4e3));
    const double v2Whole = 25 * std::sqrt(2 / lambda * (1 / 9e3 + 1 / 6e3));
    EXPECT_NEAR(EstimateDiffraction(Method::Vogler, p).totalDb, methods::KnifeEdgeLossDb(v2Whole),
                3 / std::fabs(v1))
        << "h1 = " << h1;
    p.h2Metres = h1 * 1.1;
    const double v1Whole = h1 * std::sqrt(2 / lambda * (1 / 5e3 + 1 / 10e3));
    EXPECT_NEAR(EstimateDiffraction(Method::Vogler, p).totalDb, 0, 5 / std::fabs(v1Whole))
        << "both at " << h1;
  }
}

TEST(TwoScreen, MergesIntoOneEdgeAsTheGapCloses) {
  // Two 20 m tops 5 km from each antenna, ever closer together: the loss of one top there,
  // approached as the square root of the gap.
  const double lambda = kLightMetresPerSecond / 1e9;
  const double single = methods::KnifeEdgeLossDb(20 * std::sqrt(2 / lambda * 2 / 5e3));
  double previousGap = HUGE_VAL;
  for (double gapKm : {1e-2, 1e-4, 1e-6}) {
    const double gap =
        EstimateDiffraction(Method::Vogler, {5, gapKm, 5, 20, 20, 1000}).totalDb - single;
    EXPECT_GT(gap, 0) << gapKm;
    EXPECT_LT(gap, 5 * std::sqrt(gapKm)) << gapKm;
    EXPECT_LT(gap, previousGap) << gapKm;
    previousGap = gap;
  }
}

}  // namespace
