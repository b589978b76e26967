#include <cmath>
#include <complex>
#include <cstdio>

#include "methods/estimators.h"
#include "methods/two_screen_integral.h"

namespace methods {
namespace {

// Beyond this size of any parameter the integrand's pieces would leave the double range.
// The loss there is the geometric-optics limit of the exact solution: over two shadowing
// tops Epstein-Peterson with Lc (to which the exact loss tends as either edge's parameter
// grows), otherwise Deygout's construction (the shadowing top over the whole path).
constexpr double kLargestIntegrated = 1e150;

// An estimated error above this (in dB) is reported, with the figure, as a failure.
constexpr double kTrustedErrorDb = 1e-3;

double LimitDb(const PathParameters& p) {
  if (p.sub1.v > 0 && p.sub2.v > 0) return EstimateTwoEdges(p).totalDb + SpacingCorrectionDb(p);
  return EstimateDeygout(p).totalDb;
}

}  // namespace

bool WithinIntegratedRange(const PathParameters& p) {
  for (const Parameter& q : {p.sub1, p.sub2, p.whole1, p.whole2}) {
    if (!(std::fabs(q.v) <= kLargestIntegrated)) return false;
  }
  return true;
}

DiffractionEstimate EstimateVogler(const PathParameters& p) {
  DiffractionEstimate e;
  if (!WithinIntegratedRange(p)) {
    e.totalDb = LimitDb(p);
    return e;
  }
  const TwoScreenField field =
      TwoScreenAmplitude(p.sub1.v, p.sub2.v, p.whole1.v, p.whole2.v, p.alpha, p.spacing);
  const double size = std::abs(field.amplitude);
  const double errorDb = 20 / std::log(10.0) * field.error / size;
  e.totalDb = -20 * std::log10(size);
  if (!std::isfinite(e.totalDb)) e.totalDb = LimitDb(p);
  if (!(errorDb <= kTrustedErrorDb)) {
    char text[96];
    std::snprintf(text, sizeof text, "two-screen integral not converged (error about %.3g dB)",
                  errorDb);
    e.failure = text;
  }
  return e;
}

}  // namespace methods
