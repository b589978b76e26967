#pragma once

#include <complex>

namespace methods {

/// The field beyond two screens relative to free space, with the quadrature's own estimate
/// of its absolute error.
struct TwoScreenField {
  std::complex<double> amplitude;
  double error = 0;
};

/// Vogler's two-screen amplitude
///   A = C2 / (2 sqrt(pi)) * integral from 0 to infinity of
///       exp(-t^2 - 2 beta1 t) w(i (beta2 - alpha t)) dt,
/// for finite parameters no larger than about 1e150. The betas are the Epstein-Peterson
/// parameters rotated, beta_m = e^{i pi/4} sqrt(pi/2) v_m; whole1 and whole2 are each top's
/// parameter over the whole path, alpha and spacing = C2 = sqrt(1 - alpha^2) the coupling.
TwoScreenField TwoScreenAmplitude(double sub1, double sub2, double whole1, double whole2,
                                  double alpha, double spacing);

}  // namespace methods
