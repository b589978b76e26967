#pragma once

// Paths given by their Epstein-Peterson parameters instead of their heights, for the
// methods' tests and the accuracy report, which walk a grid of v1 and v2.

#include <cmath>

#include "methods/diffraction.h"
#include "methods/path_helpers.h"

namespace support {

/// The heights that give the Epstein-Peterson parameters v1 and v2 on the spans of p.
inline methods::EdgePath WithParameters(methods::EdgePath p, double v1, double v2) {
  const double lambda = methods::kLightMetresPerSecond / (p.frequencyMhz * 1e6);
  const double a = 1000 * p.span1Km, b = 1000 * p.span2Km, c = 1000 * p.span3Km;
  const double e1 = v1 / std::sqrt(2 / lambda * (1 / a + 1 / b));
  const double e2 = v2 / std::sqrt(2 / lambda * (1 / b + 1 / c));
  // e1 = h1 - h2 a/(a+b), e2 = h2 - h1 c/(b+c).
  const double pa = a / (a + b), qc = c / (b + c);
  p.h1Metres = (e1 + pa * e2) / (1 - pa * qc);
  p.h2Metres = e2 + qc * p.h1Metres;
  return p;
}

}  // namespace support
