#pragma once

namespace methods {

/// A knife edge's diffraction parameter v. Where its size exceeds the double range, v is
/// +-infinity and lnAbs = ln|v| carries the size; lnAbs is not used otherwise.
struct Parameter {
  double v = 0;
  double lnAbs = 0;
};

/// The Fresnel integrals C(x) and S(x), the integrals from 0 to x of cos(pi t^2 / 2) and
/// sin(pi t^2 / 2).
struct FresnelPair {
  double c = 0;
  double s = 0;
};

/// C(x) and S(x) from the complex error function:
/// C(x) + i S(x) = (1 + i)/2 erf( sqrt(pi)/2 (1 - i) x ).
FresnelPair FresnelIntegrals(double x);

/// The exact knife-edge loss J(v) = -20 log10( sqrt((1 - C - S)^2 + (C - S)^2) / 2 ), in
/// dB, not clamped: about 6.02 dB at v = 0, a dip to about -1.4 dB near v = -1.2, 0 far
/// below, 20 log10(sqrt(2) pi v) far above. Finite for every parameter.
double KnifeEdgeLossDb(Parameter parameter);
inline double KnifeEdgeLossDb(double v) {
  return KnifeEdgeLossDb(Parameter{v, 0});
}

/// ln|v|, also where v itself is infinite.
double LnAbs(Parameter parameter);

/// True when a is the larger parameter, infinities told apart by their sizes.
bool Exceeds(Parameter a, Parameter b);

}  // namespace methods
