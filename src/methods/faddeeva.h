#pragma once

#include <complex>

// libcerf's functions in std::complex. Its C header declares them on C99 complex numbers,
// which ISO C++ does not have; only faddeeva.cpp sees that header.
namespace methods {

/// The Faddeeva function w(z) = exp(-z^2) erfc(-iz), for every complex z.
std::complex<double> Faddeeva(std::complex<double> z);

/// The error function of a complex argument.
std::complex<double> ComplexErf(std::complex<double> z);

/// erfcx(z) = exp(z^2) erfc(z) = w(iz): bounded on the right half-plane, where erfc itself
/// underflows.
inline std::complex<double> ScaledErfc(std::complex<double> z) {
  return Faddeeva({-z.imag(), z.real()});
}

}  // namespace methods
