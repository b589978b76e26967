#include "terrain/bullington.h"

#include <cmath>
#include <limits>

namespace terrain {
namespace {

// The steepest slopes to the ground from each antenna, over the intermediate points:
// Stim from the transmitter, Srim from the receiver, in metres per km.
struct Slopes {
  double fromTx = -std::numeric_limits<double>::infinity();
  double fromRx = -std::numeric_limits<double>::infinity();
  double largestV = -std::numeric_limits<double>::infinity();
};

// v of a point hMetres above the line between the antennas, xKm from the transmitter.
double ParameterOf(double hMetres, double xKm, double lengthKm, double wavelengthMetres) {
  return hMetres * std::sqrt(0.002 * lengthKm / (wavelengthMetres * xKm * (lengthKm - xKm)));
}

}  // namespace

double ApproximateKnifeEdgeLossDb(double v) {
  if (!(v > kLeastDiffractingV)) return 0;
  const double u = v - 0.1;
  return 6.9 + 20 * std::log10(std::sqrt(u * u + 1) + u);
}

BullingtonFigures BullingtonLoss(BullingtonGround ground, double txMetres, double rxMetres,
                                 double bulgePerSquareKm, double wavelengthMetres) {
  const std::vector<double>& d = *ground.distanceKm;
  const std::size_t n = d.size();
  const double length = d.back();
  const double directSlope = (rxMetres - txMetres) / length;

  // The ground at point i raised by the bulge over the chord between the ends.
  const auto raisedAt = [&](std::size_t i) {
    return (ground.heightMetres ? (*ground.heightMetres)[i] : 0) +
           d[i] * (length - d[i]) * bulgePerSquareKm;
  };
  Slopes s;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double x = d[i];
    const double raised = raisedAt(i);
    s.fromTx = std::fmax(s.fromTx, (raised - txMetres) / x);
    s.fromRx = std::fmax(s.fromRx, (raised - rxMetres) / (length - x));
  }

  BullingtonFigures f;
  if (s.fromTx < directSlope) {
    f.lineOfSight = true;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double x = d[i];
      const double line = (txMetres * (length - x) + rxMetres * x) / length;
      s.largestV =
          std::fmax(s.largestV, ParameterOf(raisedAt(i) - line, x, length, wavelengthMetres));
    }
    f.v = s.largestV;
  } else {
    f.pointKm = (rxMetres - txMetres + s.fromRx * length) / (s.fromTx + s.fromRx);
    f.pointMetres = txMetres + s.fromTx * f.pointKm;
    const double line = (txMetres * (length - f.pointKm) + rxMetres * f.pointKm) / length;
    f.v = ParameterOf(f.pointMetres - line, f.pointKm, length, wavelengthMetres);
  }
  f.knifeEdgeDb = ApproximateKnifeEdgeLossDb(f.v);
  // The recommendation's correction for the path length, in km.
  f.lossDb = f.knifeEdgeDb + (1 - std::exp(-f.knifeEdgeDb / 6)) * (10 + 0.02 * length);
  return f;
}

}  // namespace terrain
