#pragma once

// An independent reference for the engine on ordinary paths: the path drawn as four points
// in a plane, each top's margin as its height above the straight line through its two
// neighbours, each bending angle as the difference of the directions of the rays, and
// the loss formulas written out literally, with no care for overflow or cancellation.

#include <cmath>

#include "model/path_inputs.h"
#include "model/path_results.h"

namespace engine_test {

inline PathResults ReferenceResults(const PathInputs& in) {
  using std::atan2, std::hypot, std::log, std::sqrt, std::exp;
  struct Point {
    double x, y;  // metres along and above the reference line
  };
  const auto run = [](double slantKm, double riseMetres) {
    return sqrt(slantKm * slantKm - (riseMetres / 1000) * (riseMetres / 1000));
  };
  // Two tops of the same height are tipped by 0.00001 m, as the calculator does.
  const double rise = in.h1Metres == in.h2Metres ? 0.00001 : in.h1Metres - in.h2Metres;
  const double l1 = run(in.d1Km, in.h1Metres), l2 = run(in.d2Km, rise),
               l3 = run(in.d3Km, in.h2Metres);
  const Point tx{0, 0}, top1{1000 * l1, in.h1Metres}, top2{1000 * (l1 + l2), in.h2Metres},
      rx{1000 * (l1 + l2 + l3), 0};

  const auto heightAbove = [](Point p, Point a, Point b) {
    return p.y - (a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x));
  };
  const auto direction = [](Point a, Point b) { return atan2(b.y - a.y, b.x - a.x); };
  const auto km = [](Point a, Point b) { return hypot(b.x - a.x, b.y - a.y) / 1000; };

  PathResults r;
  r.wavelengthMetres = 300 / in.frequencyMhz;
  r.span1Km = l1;
  r.span2Km = l2;
  r.span3Km = l3;
  r.margin1Metres = heightAbove(top1, tx, top2);
  r.margin2Metres = heightAbove(top2, top1, rx);
  r.twoEdgeRule = r.margin2Metres > 0;
  // Turning downwards is positive: the direction in less the direction out.
  r.bendingAngle1Degrees = (direction(tx, top1) - direction(top1, top2)) * 57.2958;
  r.bendingAngle2Degrees = (direction(top1, top2) - direction(top2, rx)) * 57.2958;

  const auto v = [&](double h, double aKm, double bKm) {
    return h * sqrt(2 / r.wavelengthMetres * (1 / aKm + 1 / bKm) / 1000);
  };
  r.v1 = v(r.margin1Metres, in.d1Km, r.twoEdgeRule ? in.d2Km : km(top1, rx));
  r.v2 = v(r.margin2Metres, in.d2Km, r.twoEdgeRule ? in.d3Km : km(tx, top2));
  const auto j = [](double x) {
    const double loss = 6.9 + 8.686 * log(sqrt((x - 0.1) * (x - 0.1) + 1) + x - 0.1);
    return loss < 0 ? 0 : loss;
  };
  r.diffraction1Db = j(r.v1);
  r.diffraction2Db = j(r.v2);
  const double pathMetres = 1000 * (in.d1Km + in.d2Km + in.d3Km);
  r.basicLossDb = 8.686 * log(4 * 3.141592653589793 * pathMetres / r.wavelengthMetres);
  r.totalLossDb = (r.diffraction1Db + r.diffraction2Db) + r.basicLossDb;
  r.overallLossDb = r.totalLossDb - 4.343 * log(in.txGain * in.rxGain);
  r.fieldMicrovoltsPerMetre = 1e6 * sqrt(30 * in.powerWatts * in.txGain) / pathMetres;
  r.powerPicowatts = in.powerWatts * 1e12 / exp(r.overallLossDb / 4.34294);
  r.voltageMicrovolts = sqrt(50 * r.powerPicowatts);
  return r;
}

}  // namespace engine_test
