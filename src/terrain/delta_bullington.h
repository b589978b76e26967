#pragma once

#include "terrain/bullington.h"
#include "terrain/profile.h"

// The general method of ITU-R P.526 for a terrestrial path (its complete method, which
// ITU-R P.452-17 section 4.2 repeats): the Bullington loss of the actual profile, plus the
// spherical-Earth loss of a smooth path with modified antenna heights, less the Bullington
// loss of that smooth path.
namespace terrain {

/// The antennas above the smooth surface fitted to the profile by least squares, lowered
/// where the profile obstructs the line between the antennas and never higher than the
/// ground at either end.
struct ModifiedHeights {
  double txMetres = 0;
  double rxMetres = 0;
};

ModifiedHeights ModifiedHeightsOf(const TerrainPath& path);

struct DeltaBullingtonFigures {
  BullingtonFigures actual;       ///< Lba, over the profile
  double smoothBullingtonDb = 0;  ///< Lbs, over the smooth path
  double sphericalEarthDb = 0;    ///< Lsph, over the smooth path
  ModifiedHeights modified;
  double lossDb = 0;  ///< L = Lba + max(Lsph - Lbs, 0)
};

/// The method on a path whose profile passes ProfileFault.
DeltaBullingtonFigures DeltaBullington(const TerrainPath& path);

/// Bullington's construction alone on the actual profile.
BullingtonFigures BullingtonOf(const TerrainPath& path);

/// The frequencies the recommendation states the method for, in MHz: 100 MHz to 50 GHz.
inline constexpr double kLeastValidFrequencyMhz = 100;
inline constexpr double kGreatestValidFrequencyMhz = 50000;

}  // namespace terrain
