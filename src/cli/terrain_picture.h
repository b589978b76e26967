#pragma once

#include <string>

#include "analysis/terrain_analysis.h"
#include "pictures/terrain_figures.h"

namespace cli {

/// What the terrain picture shows of a profile: the ground, the antennas, the Bullington
/// point, the two dominant edges, and in the legend each method's losses.
pictures::TerrainPicture TerrainPictureOf(const std::string& name, const terrain::TerrainPath& path,
                                          const analysis::TerrainFigures& figures);

}  // namespace cli
