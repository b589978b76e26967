#include "methods/path_parameters.h"

#include <cmath>

#include "methods/path_helpers.h"

namespace methods {
namespace {

using numeric::kLightMetresPerMicrosecond;

// v = h_km sqrt(2000 f / c (1/d1 + 1/d2)), with f in MHz, c in m/us and d in km, is the
// familiar h sqrt(2/lambda (1/d1 + 1/d2)) with metres throughout.
const double kRootTwoThousandOverC = std::sqrt(2000 / kLightMetresPerMicrosecond);

/// part / (part + other) for positive terms, also when their sum exceeds the double range.
double ShareOf(double part, double other) {
  const double sum = part + other;
  if (std::isfinite(sum)) return part / sum;
  return (part / 2) / (part / 2 + other / 2);
}

/// 1 / (x + y) for positive terms, also when their sum exceeds the double range.
double InverseOfSum(double x, double y) {
  const double sum = x + y;
  if (std::isfinite(sum)) return 1 / sum;
  return 0.5 / (x / 2 + y / 2);
}

/// The parameter of a top hKm above a line, its neighbours at distances whose inverses
/// add up to inverseSum. The size comes from logarithms where the product overflows.
Parameter ParameterOf(double hKm, double inverseSum, double rootFrequency) {
  const double v = hKm * std::sqrt(inverseSum) * (kRootTwoThousandOverC * rootFrequency);
  if (std::isfinite(v)) return {v, 0};
  return {v, std::log(std::fabs(hKm)) + std::log(inverseSum) / 2 +
                 std::log(kRootTwoThousandOverC * rootFrequency)};
}

}  // namespace

PathParameters ParametersOf(const EdgePath& path) {
  const double a = path.span1Km, b = path.span2Km, c = path.span3Km;
  const double h1 = path.h1Metres / 1000, h2 = path.h2Metres / 1000;
  const double rootFrequency = std::sqrt(path.frequencyMhz);

  // x = b / (a + b) and y = b / (b + c); a / (a + b) = 1 - x, c / (b + c) = 1 - y.
  const double x = ShareOf(b, a), y = ShareOf(b, c);
  const double nearShare1 = ShareOf(a, b), nearShare3 = ShareOf(c, b);

  PathParameters p;
  p.sub1 = ParameterOf(h1 - h2 * nearShare1, 1 / a + 1 / b, rootFrequency);
  p.sub2 = ParameterOf(h2 - h1 * nearShare3, 1 / b + 1 / c, rootFrequency);
  p.whole1 = ParameterOf(h1, 1 / a + InverseOfSum(b, c), rootFrequency);
  p.whole2 = ParameterOf(h2, InverseOfSum(a, b) + 1 / c, rootFrequency);
  p.alpha = std::sqrt(nearShare1 * nearShare3);
  p.spacing = std::sqrt(x + y * (1 - x));  // 1 - (1 - x)(1 - y)
  return p;
}

double SpacingCorrectionDb(const PathParameters& parameters) {
  return -20 * std::log10(parameters.spacing);
}

}  // namespace methods
