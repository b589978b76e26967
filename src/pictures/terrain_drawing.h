#pragma once

#include <cairo.h>

#include "pictures/canvas.h"
#include "pictures/terrain_figures.h"

// A terrain profile drawn as a planner reads it: the ground over the curved Earth for the
// effective radius used (each height raised by the Earth's bulge over the chord between
// the path's ends, so that the line of sight stays straight), the antennas on their masts,
// the line of sight, the first Fresnel zone about it, the Bullington point with its rays,
// the marked edges and the losses in the legend.

namespace pictures {

/// Where the picture's frame and scales fall, for tests and for the drawing.
struct TerrainLayout {
  Rect frame;
  double lowMetres = 0, highMetres = 0;  ///< the heights at the frame's bottom and top
  double X(double km) const { return frame.x + km * pointsPerKm; }
  double Y(double metres) const { return frame.Bottom() - (metres - lowMetres) * pointsPerMetre; }
  double pointsPerKm = 0, pointsPerMetre = 0;
};

/// The left margin holds the height scale's labels and name: widen it for long labels.
inline constexpr double kTerrainMarginLeftPt = 70;
TerrainLayout LayOutTerrain(double widthPt, double heightPt, const TerrainPicture& picture,
                            double marginLeftPt = kTerrainMarginLeftPt);

/// Draws the profile on any Cairo surface, filling widthPt x heightPt from the current
/// origin. Leaves the context's state as it found it.
void DrawTerrain(cairo_t* cr, double widthPt, double heightPt, const TerrainPicture& picture);

}  // namespace pictures
