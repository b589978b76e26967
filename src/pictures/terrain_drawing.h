#pragma once

#include <cairo.h>

#include <limits>
#include <string>
#include <vector>

#include "pictures/canvas.h"

// A terrain profile drawn as a planner reads it: the ground over the curved Earth for the
// effective radius used (each height raised by the Earth's bulge over the chord between
// the path's ends, so that the line of sight stays straight), the antennas on their masts,
// the line of sight, the first Fresnel zone about it, the Bullington point with its rays,
// the marked edges and the losses in the legend.

namespace pictures {

/// A marked edge: where it is, how high its top is drawn, and what its label says.
struct TerrainMark {
  double km = 0;
  double raisedMetres = 0;  ///< the ground above sea level plus the bulge
  std::string label;
};

/// The figures of one profile, from which it is drawn. Heights in metres above sea level,
/// distances in km from the transmitter. Plain data: the command line fills it.
struct TerrainPicture {
  std::vector<double> distanceKm;
  std::vector<double> groundMetres;  ///< the ground as read, without the bulge
  double txTopMetres = 0;            ///< the antennas above sea level
  double rxTopMetres = 0;
  double kFactor = 4.0 / 3;  ///< the effective Earth-radius factor
  double wavelengthMetres = std::numeric_limits<double>::quiet_NaN();  ///< NaN: no zone
  bool lineOfSight = false;
  double bullingtonKm = 0;  ///< the Bullington point, where the path is not line of sight
  double bullingtonMetres = 0;
  std::vector<TerrainMark> edges;
  std::string title;
  std::vector<std::string> legend;  ///< one line each: a method's losses
};

/// Where the picture's frame and scales fall, for tests and for the drawing.
struct TerrainLayout {
  Rect frame;
  double lowMetres = 0, highMetres = 0;  ///< the heights at the frame's bottom and top
  double X(double km) const { return frame.x + km * pointsPerKm; }
  double Y(double metres) const { return frame.Bottom() - (metres - lowMetres) * pointsPerMetre; }
  double pointsPerKm = 0, pointsPerMetre = 0;
};

TerrainLayout LayOutTerrain(double widthPt, double heightPt, const TerrainPicture& picture);

/// Draws the profile on any Cairo surface, filling widthPt x heightPt from the current
/// origin. Leaves the context's state as it found it.
void DrawTerrain(cairo_t* cr, double widthPt, double heightPt, const TerrainPicture& picture);

}  // namespace pictures
