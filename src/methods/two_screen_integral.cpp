#include "methods/two_screen_integral.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <numbers>
#include <utility>

#include "methods/faddeeva.h"

// The integral is that of exp(-t1^2 - t2^2 + 2 alpha t1 t2 - 2 beta1 t1 - 2 beta2 t2) over
// the quarter plane t1, t2 > 0, with the t2 integral done in closed form through w. Three
// steps make it a smooth, quickly decaying integrand for every path:
//
// 1. A top below the line joining its neighbours (v < 0) makes exp(-2 beta t) grow and
//    oscillate. Its half line t > 0 is then replaced by the whole line minus t < 0: the
//    whole line is a Gaussian integral, 1/2 e^{beta^2} erfcx(u) in A, where u is the other
//    top's parameter over the whole path, rotated (the single-edge field of that top); the
//    half line t < 0 is the same integral with beta -> -beta and alpha -> -alpha. After
//    this, both parameters are >= 0.
// 2. The integral is symmetric in the two screens; it runs over the screen with the larger
//    parameter, so that the faster decaying factor is the exponential.
// 3. Where that parameter is large, exp(-2 beta t) would turn many times within the
//    Gaussian; the integral then runs along the path of steepest descent of
//    exp(-t^2 - 2 beta t): t(s) with t^2 + 2 beta t = s^2, where the factor is exp(-s^2),
//    neither growing nor oscillating, and dt = s / sqrt(beta^2 + s^2) ds.
namespace methods {
namespace {

using Complex = std::complex<double>;

constexpr double kRootHalfPi = 1.2533141373155002512;         // sqrt(pi/2)
constexpr double kInverseTwoRootPi = 0.28209479177387814347;  // 1 / (2 sqrt(pi))
const Complex kEighthTurn(std::numbers::sqrt2 / 2, std::numbers::sqrt2 / 2);

// exp(-s^2) < 1e-19 beyond s = 6.6, far below the rule's relative tolerance.
constexpr double kGaussianReach = 6.6;
// Gauss-Kronrod 61 points (its 30-point Gauss rule gives the error estimate), the interval
// halved up to 12 times until the estimate is below 1e-10 of the integral. On a grid of
// paths over v from -1 to 10 and spans from 0.01 to 10 km, 96 % need the one rule, the rest
// three to seven pieces.
constexpr double kRelativeTolerance = 1e-10;
constexpr unsigned kRulePoints = 61;
// Beyond this parameter exp(-2 beta t) turns more than once within the Gaussian.
constexpr double kSteepestFrom = 1.5;
constexpr unsigned kMaxHalvings = 12;

struct QuadratureResult {
  Complex value;
  double error = 0;
};

/// exp(-t^2 - 2 beta t) erfcx(other - alpha t) dt/ds at s, without overflow: erfcx grows as
/// 2 exp(z^2) on the left half-plane, and that exponent joins exp(-t^2 - 2 beta t), with
/// which it is bounded, instead of overflowing alone.
Complex Integrand(Complex exponent, Complex z, Complex slope) {
  if (z.real() >= 0) return std::exp(exponent) * ScaledErfc(z) * slope;
  return (2.0 * std::exp(exponent + z * z) - std::exp(exponent) * ScaledErfc(-z)) * slope;
}

/// The integral from 0 to infinity of exp(-t^2 - 2 beta1 t) erfcx(beta2 - alpha t) dt,
/// for parameters b1, b2 >= 0 (beta = e^{i pi/4} b) and |alpha| < 1.
QuadratureResult QuarterPlaneIntegral(double alpha, double b1, double b2, double spacing) {
  if (b2 > b1) std::swap(b1, b2);
  const Complex beta = kEighthTurn * b1, other = kEighthTurn * b2;
  const Complex betaSquared(0, b1 * b1);
  // Along t itself while exp(-2 beta t) turns slowly; along the steepest descent where it
  // would oscillate many times within the Gaussian.
  const bool steepest = b1 > kSteepestFrom;
  auto integrand = [&](double s) -> Complex {
    if (!steepest) return Integrand(-s * s - 2.0 * beta * s, other - alpha * s, 1.0);
    const Complex root = std::sqrt(betaSquared + s * s);
    const Complex t = s * s / (beta + root);  // the root of t^2 + 2 beta t = s^2, no cancellation
    return Integrand(-s * s, other - alpha * t, s / root);
  };
  // With alpha > 0 the integrand may decay as slowly as exp(-(1 - alpha^2) s^2).
  const double upper = alpha > 0 ? kGaussianReach / spacing : kGaussianReach;
  QuadratureResult result;
  result.value = boost::math::quadrature::gauss_kronrod<double, kRulePoints>::integrate(
      integrand, 0.0, upper, kMaxHalvings, kRelativeTolerance, &result.error);
  return result;
}

/// 1/2 e^{i b^2} erfcx(e^{i pi/4} u): half the whole line of step 1, in A.
Complex WholeLine(double b, double u) {
  return 0.5 * std::polar(1.0, b * b) * ScaledErfc(kEighthTurn * u);
}

}  // namespace

TwoScreenField TwoScreenAmplitude(double sub1, double sub2, double whole1, double whole2,
                                  double alpha, double spacing) {
  const double b1 = kRootHalfPi * sub1, b2 = kRootHalfPi * sub2;
  const double u1 = kRootHalfPi * whole1, u2 = kRootHalfPi * whole2;
  const double scale = spacing * kInverseTwoRootPi;  // C2 / (2 sqrt(pi))

  Complex lines = 0;
  double sign = 1;
  if (b1 < 0) {
    lines += WholeLine(b1, u2);
    sign = -sign;
  }
  if (b2 < 0) {
    // After a first reflection the other top's whole-path parameter changes sign too.
    lines += sign * WholeLine(b2, b1 < 0 ? -u1 : u1);
    sign = -sign;
  }
  const double coupling = (b1 < 0) != (b2 < 0) ? -alpha : alpha;
  const QuadratureResult q = QuarterPlaneIntegral(coupling, std::fabs(b1), std::fabs(b2), spacing);
  return {lines + sign * scale * q.value, scale * q.error};
}

}  // namespace methods
