#include "terrain/dominant_edges.h"

#include <utility>

namespace terrain {

DominantEdges DominantEdgesOf(const TerrainPath& path) {
  const SearchPath search(path);
  const Chord whole = search.WholePath();
  DominantEdges edges;
  edges.main = *HighestEdge(search, whole);

  const std::size_t m = edges.main.index;
  const double top = search.RaisedMetres(m);
  const double length = LengthKm(path.profile);
  Chord txSide{whole.first, m, whole.firstMetres, top};
  Chord rxSide{m, whole.last, top, whole.lastMetres};
  if (edges.main.distanceKm > length - edges.main.distanceKm) std::swap(txSide, rxSide);
  // rxSide now holds the longer sub-path.
  for (const Chord& side : {rxSide, txSide}) {
    const auto edge = HighestEdge(search, side);
    if (edge && edge->heightMetres > 0) {
      edges.second = EdgeOver(search, whole, edge->index);
      break;
    }
  }
  return edges;
}

methods::EdgePath TwoEdgePath(const DominantEdges& edges, const TerrainPath& path) {
  ProfileEdge near = edges.main, far = *edges.second;
  if (near.distanceKm > far.distanceKm) std::swap(near, far);
  methods::EdgePath e;
  e.span1Km = near.distanceKm;
  e.span2Km = far.distanceKm - near.distanceKm;
  e.span3Km = LengthKm(path.profile) - far.distanceKm;
  e.h1Metres = near.heightMetres;
  e.h2Metres = far.heightMetres;
  e.frequencyMhz = path.frequencyMhz;
  return e;
}

}  // namespace terrain
