#include "terrain/spherical_earth.h"

#include <cmath>
#include <numbers>

#include "methods/path_helpers.h"

namespace terrain {
namespace {

// G(Y), the height-gain term, for the normalised height times beta.
double HeightGainDb(double b, double k) {
  const double g = b > 2 ? 17.6 * std::sqrt(b - 1.1) - 5 * std::log10(b - 1.1) - 8
                         : 20 * std::log10(b + 0.1 * b * b * b);
  return std::fmax(g, 2 + 20 * std::log10(k));
}

// The first term over one kind of ground, with the frequency in GHz.
double FirstTermOverDb(const SmoothPath& path, double radiusKm, Ground ground) {
  const double f = path.frequencyMhz / 1000;
  const double eps = ground.relativePermittivity;
  const double sigmaTerm = 18 * ground.conductivitySiemensPerMetre / f;
  double k = 0.036 * std::cbrt(1 / (radiusKm * f)) *
             std::pow((eps - 1) * (eps - 1) + sigmaTerm * sigmaTerm, -0.25);
  if (path.polarisation == Polarisation::Vertical)
    k *= std::sqrt(eps * eps + sigmaTerm * sigmaTerm);
  const double k2 = k * k, k4 = k2 * k2;
  const double beta = (1 + 1.6 * k2 + 0.67 * k4) / (1 + 4.5 * k2 + 1.53 * k4);
  const double x = 21.88 * beta * std::cbrt(f / (radiusKm * radiusKm)) * path.lengthKm;
  const double heightScale = 0.9575 * beta * std::cbrt(f * f / radiusKm);
  const double distanceDb = x >= 1.6 ? 11 + 10 * std::log10(x) - 17.6 * x
                                     : -20 * std::log10(x) - 5.6488 * std::pow(x, 1.425);
  const double txDb = HeightGainDb(beta * heightScale * path.txMetres, k);
  const double rxDb = HeightGainDb(beta * heightScale * path.rxMetres, k);
  return -distanceDb - txDb - rxDb;
}

}  // namespace

double FirstTermLossDb(const SmoothPath& path, double radiusKm) {
  const double sea = path.seaFraction;
  if (sea == 0) return FirstTermOverDb(path, radiusKm, kLand);
  if (sea == 1) return FirstTermOverDb(path, radiusKm, kSea);
  return sea * FirstTermOverDb(path, radiusKm, kSea) +
         (1 - sea) * FirstTermOverDb(path, radiusKm, kLand);
}

double SphericalEarthLossDb(const SmoothPath& path) {
  const double d = path.lengthKm, a = path.earthRadiusKm;
  const double hte = path.txMetres, hre = path.rxMetres;
  // The marginal line-of-sight distance over the smooth Earth.
  const double horizonKm = std::sqrt(2 * a) * (std::sqrt(0.001 * hte) + std::sqrt(0.001 * hre));
  if (d >= horizonKm) return FirstTermLossDb(path, a);

  // The smallest clearance between the ray and the curved Earth, hse, at dse1 from the
  // transmitter, against the clearance needed for no loss.
  const double c = (hte - hre) / (hte + hre);
  const double m = 250 * d * d / (a * (hte + hre));
  const double b =
      2 * std::sqrt((m + 1) / (3 * m)) *
      std::cos(std::numbers::pi / 3 +
               std::acos(1.5 * c * std::sqrt(3 * m / ((m + 1) * (m + 1) * (m + 1)))) / 3);
  const double dse1 = d / 2 * (1 + b), dse2 = d - dse1;
  const double hse =
      ((hte - 500 * dse1 * dse1 / a) * dse2 + (hre - 500 * dse2 * dse2 / a) * dse1) / d;
  const double wavelength = methods::WavelengthMetres(path.frequencyMhz);
  const double hreq = 17.456 * std::sqrt(dse1 * dse2 * wavelength / d);
  if (hse > hreq) return 0;

  // The radius that puts the horizon at the receiver, and the first term for it.
  const double rootSum = std::sqrt(hte) + std::sqrt(hre);
  const double marginalRadiusKm = 500 * (d / rootSum) * (d / rootSum);
  const double firstTerm = FirstTermLossDb(path, marginalRadiusKm);
  if (firstTerm < 0) return 0;
  return (1 - hse / hreq) * firstTerm;
}

}  // namespace terrain
