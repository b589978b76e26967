#include "terrain/delta_bullington.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "methods/path_helpers.h"
#include "terrain/spherical_earth.h"

namespace terrain {
namespace {

double BulgeOf(const TerrainPath& path) {
  return BulgeMetresPerSquareKm(path.earthRadiusKm);
}

}  // namespace

ModifiedHeights ModifiedHeightsOf(const TerrainPath& path) {
  const auto& d = path.profile.distanceKm;
  const auto& h = path.profile.heightMetres;
  const std::size_t n = d.size();
  const double length = d.back();

  // The least-squares straight line through the profile, by its ends' heights.
  double v1 = 0, v2 = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const double span = d[i] - d[i - 1];
    v1 += span * (h[i] + h[i - 1]);
    v2 += span * (h[i] * (2 * d[i] + d[i - 1]) + h[i - 1] * (d[i] + 2 * d[i - 1]));
  }
  double txSurface = (2 * v1 * length - v2) / (length * length);
  double rxSurface = (v2 - v1 * length) / (length * length);

  // The highest obstruction of the line between the antennas (no bulge), and how it is
  // shared between the ends by its slopes seen from each.
  const double txMetres = h.front() + path.txHeightMetres;
  const double rxMetres = h.back() + path.rxHeightMetres;
  double obstruction = -std::numeric_limits<double>::infinity();
  double fromTx = -std::numeric_limits<double>::infinity();
  double fromRx = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double above = h[i] - (txMetres * (length - d[i]) + rxMetres * d[i]) / length;
    obstruction = std::max(obstruction, above);
    fromTx = std::max(fromTx, above / d[i]);
    fromRx = std::max(fromRx, above / (length - d[i]));
  }
  if (obstruction > 0) {
    txSurface -= obstruction * fromTx / (fromTx + fromRx);
    rxSurface -= obstruction * fromRx / (fromTx + fromRx);
  }
  return {txMetres - std::min(txSurface, h.front()), rxMetres - std::min(rxSurface, h.back())};
}

BullingtonFigures BullingtonOf(const TerrainPath& path) {
  const auto& h = path.profile.heightMetres;
  return BullingtonLoss({&path.profile.distanceKm, &h}, h.front() + path.txHeightMetres,
                        h.back() + path.rxHeightMetres, BulgeOf(path),
                        methods::WavelengthMetres(path.frequencyMhz));
}

DeltaBullingtonFigures DeltaBullington(const TerrainPath& path) {
  DeltaBullingtonFigures f;
  f.actual = BullingtonOf(path);
  f.modified = ModifiedHeightsOf(path);
  f.smoothBullingtonDb =
      BullingtonLoss({&path.profile.distanceKm, nullptr}, f.modified.txMetres, f.modified.rxMetres,
                     BulgeOf(path), methods::WavelengthMetres(path.frequencyMhz))
          .lossDb;
  f.sphericalEarthDb = SphericalEarthLossDb(
      {LengthKm(path.profile), f.modified.txMetres, f.modified.rxMetres, path.earthRadiusKm,
       path.frequencyMhz, SeaFraction(path.profile), path.polarisation});
  f.lossDb = f.actual.lossDb + std::max(f.sphericalEarthDb - f.smoothBullingtonDb, 0.0);
  return f;
}

}  // namespace terrain
