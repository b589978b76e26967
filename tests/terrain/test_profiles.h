#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "terrain/profile.h"

// Profiles the terrain tests build for themselves: flat ground with sharp peaks.
namespace terrain_test {

/// Ground at groundMetres every stepKm over lengthKm, with each (distance, height) peak
/// set on the point at that distance.
inline terrain::Profile FlatWithPeaks(double lengthKm, double stepKm, double groundMetres,
                                      const std::vector<std::pair<double, double>>& peaks) {
  terrain::Profile p;
  const int steps = static_cast<int>(std::lround(lengthKm / stepKm));
  for (int i = 0; i <= steps; ++i) {
    p.distanceKm.push_back(i * stepKm);
    p.heightMetres.push_back(groundMetres);
  }
  for (const auto& [distance, height] : peaks)
    p.heightMetres[static_cast<std::size_t>(std::lround(distance / stepKm))] = height;
  return p;
}

inline terrain::TerrainPath PathOver(terrain::Profile profile, double txMetres, double rxMetres,
                                     double frequencyMhz, double earthRadiusKm) {
  terrain::TerrainPath path;
  path.profile = std::move(profile);
  path.txHeightMetres = txMetres;
  path.rxHeightMetres = rxMetres;
  path.frequencyMhz = frequencyMhz;
  path.earthRadiusKm = earthRadiusKm;
  return path;
}

/// The same path seen from the other end.
inline terrain::TerrainPath Reversed(const terrain::TerrainPath& path) {
  terrain::TerrainPath r = path;
  const auto& d = path.profile.distanceKm;
  const std::size_t n = d.size();
  for (std::size_t i = 0; i < n; ++i) {
    r.profile.distanceKm[i] = d.back() - d[n - 1 - i];
    r.profile.heightMetres[i] = path.profile.heightMetres[n - 1 - i];
    if (!path.profile.zones.empty()) r.profile.zones[i] = path.profile.zones[n - 1 - i];
  }
  std::swap(r.txHeightMetres, r.rxHeightMetres);
  return r;
}

/// The speed of light and an effective radius of 4/3 of the Earth's, as the tests take them.
inline constexpr double kLightMetresPerSecond = 299792458;
inline constexpr double kFourThirdsRadiusKm = 6371 * 4.0 / 3;

/// v = h sqrt(2 (d1 + d2) / (lambda d1 d2)), formed here from its definition.
inline double KnifeEdgeV(double hMetres, double d1Km, double d2Km, double frequencyMhz) {
  const double lambda = kLightMetresPerSecond / (frequencyMhz * 1e6);
  return hMetres * std::sqrt(2 * (d1Km + d2Km) * 1000 / (lambda * d1Km * 1000 * d2Km * 1000));
}

/// The Earth's rise over the chord at d1 and d2 km from the ends, in metres.
inline double BulgeMetres(double d1Km, double d2Km, double radiusKm) {
  return d1Km * d2Km / (2 * radiusKm) * 1000;
}

}  // namespace terrain_test
