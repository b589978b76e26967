#pragma once

#include <string>

#include "pictures/profile_figures.h"
#include "pictures/sweep_plot.h"
#include "pictures/terrain_figures.h"

namespace cli {

/// The size of every picture the command line draws, in points (a pixel a point in PNG).
inline constexpr double kPictureWidthPt = 1000;
inline constexpr double kPictureHeightPt = 620;

/// Throws RunFailure (usage) when `path` names no kind of picture by its extension.
void RequirePictureKind(const std::string& path, const std::string& option);

/// Draw the picture and write it to `path`, through the picture module, which only a
/// command that draws loads. Throw RunFailure: unavailable (69) when the module cannot be
/// loaded, cannot create (73) when the file cannot be opened, a write error (74) when
/// writing it failed.
void WriteProfilePicture(const std::string& path, const pictures::ProfileFigures& figures);
void WriteSweepPicture(const std::string& path, const pictures::SweepPlot& plot);
void WriteTerrainPicture(const std::string& path, const pictures::TerrainPicture& picture);

}  // namespace cli
