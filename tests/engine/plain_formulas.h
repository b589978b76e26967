#pragma once

// The engine's steps written out literally, with no care for overflow or cancellation:
// the reference that the engine must match on ordinary paths.

#include <cmath>
#include <numbers>

#include "computed_path.h"

namespace engine_test {

inline ComputedPath PlainCompute(const PathInputs& in) {
  using std::atan, std::log, std::sqrt, std::tan, std::exp;
  constexpr double pi = std::numbers::pi;
  const double D1 = in.d1Km, D2 = in.d2Km, D3 = in.d3Km, H1 = in.h1Metres, H2 = in.h2Metres;
  ComputedPath p{in, {}, {}};
  engine::Construction& s = p.c;
  s.lambda = 300 / in.frequencyMhz;
  s.l1 = sqrt(D1 * D1 - (H1 / 1000) * (H1 / 1000));
  s.theta1 = pi / 2 - atan(H1 / (1000 * s.l1));
  s.h4 = H1 - H2;
  if (s.h4 == 0) s.h4 = 0.00001;
  s.l2 = sqrt(D2 * D2 - (s.h4 / 1000) * (s.h4 / 1000));
  s.theta2 = atan(s.h4 / s.l2 / 1000);
  s.l3 = sqrt(D3 * D3 - (H2 / 1000) * (H2 / 1000));
  s.theta3 = atan(H2 / (s.l1 + s.l2) / 1000);
  s.h3 = 1000 * s.l1 * tan(s.theta3);
  s.h5 = H1 - s.h3;
  s.theta4 = atan(H1 / (s.l2 + s.l3) / 1000);
  s.theta5 = pi / 2 - s.theta4;
  s.theta6 = pi / 2 - s.theta3;
  s.theta7 = atan(H2 / s.l3 / 1000);
  s.theta9 = pi / 2 - s.theta7;
  s.theta10 = (pi / 2 - s.theta5) - s.theta2;
  s.h7 = 1000 * s.l3 * tan(s.theta4);
  s.h6 = H2 - s.h7;
  s.phi1 = pi - ((s.theta1 + s.theta5) + s.theta10);
  s.phi2 = pi - (((s.theta2 + s.theta3) + s.theta6) + s.theta9);
  s.d4 = sqrt((H1 / 1000) * (H1 / 1000) + (s.l2 + s.l3) * (s.l2 + s.l3));
  s.d5 = sqrt((H2 / 1000) * (H2 / 1000) + (s.l1 + s.l2) * (s.l1 + s.l2));
  const auto v = [&](double h, double a, double b) {
    return h * sqrt((1 / a + 1 / b) / 500 / s.lambda);
  };
  if (s.h6 > 0) {
    s.v1 = v(s.h5, D1, D2);
    s.v2 = v(s.h6, D2, D3);
  } else {
    s.v1 = v(s.h5, D1, s.d4);
    s.v2 = v(s.h6, D2, s.d5);
  }
  const auto j = [](double x) {
    const double loss = 6.9 + 8.686 * log(sqrt((x - 0.1) * (x - 0.1) + 1) + x - 0.1);
    return loss < 0 ? 0 : loss;
  };
  PathResults& r = p.r;
  r.wavelengthMetres = s.lambda;
  r.span1Km = s.l1;
  r.span2Km = s.l2;
  r.span3Km = s.l3;
  r.margin1Metres = s.h5;
  r.margin2Metres = s.h6;
  r.bendingAngle1Degrees = s.phi1 * 57.2958;
  r.bendingAngle2Degrees = s.phi2 * 57.2958;
  r.v1 = s.v1;
  r.v2 = s.v2;
  r.diffraction1Db = j(s.v1);
  r.diffraction2Db = j(s.v2);
  r.basicLossDb = -8.686 * log((s.lambda / 4000 / pi) / (D1 + D2 + D3));
  r.totalLossDb = (r.diffraction1Db + r.diffraction2Db) + r.basicLossDb;
  r.overallLossDb = r.totalLossDb - 4.343 * log(in.txGain * in.rxGain);
  r.fieldMicrovoltsPerMetre = sqrt(30 * in.powerWatts * in.txGain) * 1000 / (D1 + D2 + D3);
  r.powerPicowatts = in.powerWatts * 1e12 / exp(r.overallLossDb / 4.34294);
  r.voltageMicrovolts = sqrt(50 * r.powerPicowatts);
  return p;
}

}  // namespace engine_test
