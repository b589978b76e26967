#include "terrain/edge_search.h"

#include <cmath>

#include "methods/path_helpers.h"

namespace terrain {

SearchPath::SearchPath(const TerrainPath& path)
    : profile(&path.profile),
      txMetres(path.profile.heightMetres.front() + path.txHeightMetres),
      rxMetres(path.profile.heightMetres.back() + path.rxHeightMetres),
      wavelengthMetres(methods::WavelengthMetres(path.frequencyMhz)),
      bulgePerSquareKm(BulgeMetresPerSquareKm(path.earthRadiusKm)) {}

double SearchPath::RaisedMetres(std::size_t i) const {
  const double d = profile->distanceKm[i];
  return profile->heightMetres[i] + d * (profile->distanceKm.back() - d) * bulgePerSquareKm;
}

Chord SearchPath::WholePath() const {
  return {0, profile->distanceKm.size() - 1, txMetres, rxMetres};
}

ProfileEdge EdgeOver(const SearchPath& path, const Chord& chord, std::size_t index) {
  const auto& d = path.profile->distanceKm;
  const double a = d[chord.first], b = d[chord.last], x = d[index];
  const double lineMetres = (chord.firstMetres * (b - x) + chord.lastMetres * (x - a)) / (b - a);
  ProfileEdge edge;
  edge.index = index;
  edge.distanceKm = x;
  edge.groundMetres = path.profile->heightMetres[index];
  edge.raisedMetres = path.RaisedMetres(index);
  edge.heightMetres = edge.raisedMetres - lineMetres;
  // v = h sqrt(2 d / (lambda d1 d2)) with h and lambda in metres, the distances in km.
  edge.v =
      edge.heightMetres * std::sqrt(0.002 * (b - a) / (path.wavelengthMetres * (x - a) * (b - x)));
  return edge;
}

std::optional<ProfileEdge> HighestEdge(const SearchPath& path, const Chord& chord) {
  std::optional<ProfileEdge> best;
  for (std::size_t i = chord.first + 1; i < chord.last; ++i) {
    const ProfileEdge edge = EdgeOver(path, chord, i);
    if (!best || edge.v > best->v) best = edge;
  }
  return best;
}

}  // namespace terrain
