#include "methods/knife_edge.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "methods/faddeeva.h"
#include "numeric/math.h"

namespace methods {
namespace {

using numeric::kPi;
constexpr double kHalfRootPi = 0.886226925452758013649;  // sqrt(pi) / 2

// Beyond this size the leading asymptotic term of J is exact to far below the last bit,
// and v^2 inside the Faddeeva function would leave the double range.
constexpr double kAsymptoticSize = 1e150;

}  // namespace

FresnelPair FresnelIntegrals(double x) {
  const std::complex<double> half(0.5, 0.5);
  const std::complex<double> value = half * ComplexErf({kHalfRootPi * x, -kHalfRootPi * x});
  return {value.real(), value.imag()};
}

// The field beyond the edge is (1 + i)/2 times the integral from v to infinity of
// exp(-i pi t^2 / 2), whose size is |erfc(z)| / 2 with z = e^{i pi/4} sqrt(pi/2) v. Since
// z^2 is imaginary, |erfc(z)| = |w(iz)|: the Faddeeva function gives the loss with no
// cancellation between C, S and 1/2, which the direct form suffers far above the line.
double KnifeEdgeLossDb(Parameter p) {
  const double size = std::fabs(p.v);
  if (size > kAsymptoticSize) {
    if (p.v < 0) return 0;
    return 20 * std::log10(std::numbers::sqrt2 * kPi) + 20 / std::numbers::ln10 * LnAbs(p);
  }
  const double x = kHalfRootPi * p.v;  // iz = (-1 + i) sqrt(pi)/2 v
  return -20 * std::log10(std::abs(Faddeeva({-x, x})) / 2);
}

double LnAbs(Parameter p) {
  return std::isinf(p.v) ? p.lnAbs : std::log(std::fabs(p.v));
}

bool Exceeds(Parameter a, Parameter b) {
  if (a.v == b.v && std::isinf(a.v)) return a.v > 0 ? a.lnAbs > b.lnAbs : a.lnAbs < b.lnAbs;
  return a.v > b.v;
}

}  // namespace methods
