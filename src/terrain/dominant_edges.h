#pragma once

#include <optional>

#include "methods/diffraction.h"
#include "terrain/edge_search.h"

// The two edges of a profile that matter most, for the two-edge methods: the main edge,
// the point with the largest v over the whole path, and the point with the largest v on
// the longer sub-path between it and its terminal (the other sub-path where that one has
// no point above its chord and the other has).
namespace terrain {

struct DominantEdges {
  ProfileEdge main;  ///< height and v over the line between the antennas
  std::optional<ProfileEdge>
      second;  ///< the same; none when no sub-path has a point above its chord
};

/// The edges of a path whose profile passes ProfileFault.
DominantEdges DominantEdgesOf(const TerrainPath& path);

/// The two edges as the two-edge methods take them, nearer the transmitter first:
/// horizontal spans along the profile, heights above the line between the antennas with
/// the bulge included.
methods::EdgePath TwoEdgePath(const DominantEdges& edges, const TerrainPath& path);

}  // namespace terrain
