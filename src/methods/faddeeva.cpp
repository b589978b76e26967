#include "methods/faddeeva.h"

#include <cerf.h>

#include <cstring>

namespace methods {
namespace {

// The header's C99 complex type, named without writing the keyword that -Wpedantic
// rejects in C++. Both it and std::complex<double> hold the real part, then the imaginary.
using CComplex = decltype(w_of_z(0.0));
static_assert(sizeof(CComplex) == 2 * sizeof(double));

CComplex ToC(std::complex<double> z) {
  const double parts[2] = {z.real(), z.imag()};
  CComplex c;
  std::memcpy(&c, parts, sizeof c);
  return c;
}

std::complex<double> FromC(CComplex c) {
  double parts[2];
  std::memcpy(parts, &c, sizeof parts);
  return {parts[0], parts[1]};
}

}  // namespace

std::complex<double> Faddeeva(std::complex<double> z) {
  return FromC(w_of_z(ToC(z)));
}

std::complex<double> ComplexErf(std::complex<double> z) {
  return FromC(cerf(ToC(z)));
}

}  // namespace methods
