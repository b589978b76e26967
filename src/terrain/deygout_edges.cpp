#include "terrain/deygout_edges.h"

#include "methods/knife_edge.h"
#include "terrain/bullington.h"

namespace terrain {
namespace {

void Add(DeygoutFigures& figures, const ProfileEdge& edge) {
  const double loss = methods::KnifeEdgeLossDb(edge.v);
  figures.edges[figures.edgeCount++] = {edge, loss};
  figures.lossDb += loss;
}

}  // namespace

DeygoutFigures Deygout(const TerrainPath& path) {
  const SearchPath search(path);
  DeygoutFigures figures;
  const Chord whole = search.WholePath();
  const auto main = HighestEdge(search, whole);
  if (!main || !(main->v > kLeastDiffractingV)) return figures;
  Add(figures, *main);

  const double top = search.RaisedMetres(main->index);
  const Chord sides[] = {{whole.first, main->index, whole.firstMetres, top},
                         {main->index, whole.last, top, whole.lastMetres}};
  for (const Chord& side : sides) {
    const auto edge = HighestEdge(search, side);
    if (edge && edge->v > 0) Add(figures, *edge);
  }
  return figures;
}

}  // namespace terrain
