#pragma once

#include <array>
#include <cstddef>

#include "terrain/edge_search.h"

// Deygout's construction over a profile: the main edge over the whole path, then the main
// edge of each sub-path between it and a terminal, three edges at most, each with the
// exact knife-edge loss J(v).
namespace terrain {

struct DeygoutEdge {
  ProfileEdge edge;  ///< its height and v over the chord it was found on
  double lossDb = 0;
};

struct DeygoutFigures {
  std::array<DeygoutEdge, 3> edges{};  ///< the main edge first, then Tx side, Rx side
  std::size_t edgeCount = 0;
  double lossDb = 0;
};

/// The construction on a path whose profile passes ProfileFault. The main edge counts
/// where its v exceeds -0.78, below which a knife edge is taken to cost nothing, as the
/// recommendations take it; an edge of a sub-path counts where it rises above its chord.
DeygoutFigures Deygout(const TerrainPath& path);

}  // namespace terrain
