#pragma once

#include <limits>
#include <string>
#include <vector>

// The figures a terrain profile is drawn from (terrain_drawing.h): plain data, without
// Cairo, for the command line, which draws through the picture module.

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

}  // namespace pictures
