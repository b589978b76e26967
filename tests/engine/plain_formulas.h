#pragma once

// The engine's steps written out literally, with no care for overflow or cancellation:
// the reference that the engine must match on ordinary paths.

#include <cmath>
#include <numbers>

#include "app/calculator_state.h"

namespace engine_test {

inline CalculatorState PlainCompute(CalculatorState s) {
  using std::atan, std::log, std::sqrt, std::tan, std::exp;
  constexpr double pi = std::numbers::pi;
  s.LAMBDA = 300 / s.F;
  s.L1 = sqrt(s.D1 * s.D1 - (s.H1 / 1000) * (s.H1 / 1000));
  s.THETA1 = pi / 2 - atan(s.H1 / (1000 * s.L1));
  s.H4 = s.H1 - s.H2;
  if (s.H4 == 0) s.H4 = 0.00001;
  s.L2 = sqrt(s.D2 * s.D2 - (s.H4 / 1000) * (s.H4 / 1000));
  s.THETA2 = atan(s.H4 / s.L2 / 1000);
  s.L3 = sqrt(s.D3 * s.D3 - (s.H2 / 1000) * (s.H2 / 1000));
  s.THETA3 = atan(s.H2 / (s.L1 + s.L2) / 1000);
  s.H3 = 1000 * s.L1 * tan(s.THETA3);
  s.H5 = s.H1 - s.H3;
  s.THETA4 = atan(s.H1 / (s.L2 + s.L3) / 1000);
  s.THETA5 = pi / 2 - s.THETA4;
  s.THETA6 = pi / 2 - s.THETA3;
  s.THETA7 = atan(s.H2 / s.L3 / 1000);
  s.THETA9 = pi / 2 - s.THETA7;
  s.THETA10 = (pi / 2 - s.THETA5) - s.THETA2;
  s.H7 = 1000 * s.L3 * tan(s.THETA4);
  s.H6 = s.H2 - s.H7;
  s.PHI1 = pi - ((s.THETA1 + s.THETA5) + s.THETA10);
  s.PHI2 = pi - (((s.THETA2 + s.THETA3) + s.THETA6) + s.THETA9);
  s.D4 = sqrt((s.H1 / 1000) * (s.H1 / 1000) + (s.L2 + s.L3) * (s.L2 + s.L3));
  s.D5 = sqrt((s.H2 / 1000) * (s.H2 / 1000) + (s.L1 + s.L2) * (s.L1 + s.L2));
  const auto v = [&](double h, double a, double b) {
    return h * sqrt((1 / a + 1 / b) / 500 / s.LAMBDA);
  };
  if (s.H6 > 0) {
    s.V1 = v(s.H5, s.D1, s.D2);
    s.V2 = v(s.H6, s.D2, s.D3);
  } else {
    s.V1 = v(s.H5, s.D1, s.D4);
    s.V2 = v(s.H6, s.D2, s.D5);
  }
  const auto j = [](double p) {
    const double loss = 6.9 + 8.686 * log(sqrt((p - 0.1) * (p - 0.1) + 1) + p - 0.1);
    return loss < 0 ? 0 : loss;
  };
  s.DB1 = j(s.V1);
  s.DB2 = j(s.V2);
  s.DB3 = -8.686 * log((s.LAMBDA / 4000 / pi) / (s.D1 + s.D2 + s.D3));
  s.DB4 = (s.DB1 + s.DB2) + s.DB3;
  s.DB5 = s.DB4 - 4.343 * log(s.GT * s.GR);
  s.FS = sqrt(30 * s.WATTS * s.GT) * 1000 / (s.D1 + s.D2 + s.D3);
  s.PIN = s.WATTS * 1e12 / exp(s.DB5 / 4.34294);
  s.VIN = sqrt(50 * s.PIN);
  return s;
}

}  // namespace engine_test
