#pragma once

#include <string>
#include <vector>

// A terrain profile as a link planner holds it: ground heights above sea level at
// distances from the transmitter, with an antenna on a mast at each end.
namespace terrain {

/// The ground under a stretch of the path, for the spherical-Earth term.
enum class Zone { Land, Sea };

enum class Polarisation { Horizontal, Vertical };

/// The points of a profile. Distances start at 0 and increase strictly; zones, when
/// given, hold one entry per point (empty: land throughout).
struct Profile {
  std::vector<double> distanceKm;
  std::vector<double> heightMetres;  ///< ground above sea level
  std::vector<Zone> zones;
};

/// A profile with the antennas, the frequency and the Earth the methods assume.
struct TerrainPath {
  Profile profile;
  double txHeightMetres = 0;  ///< antenna above the ground at the first point
  double rxHeightMetres = 0;  ///< antenna above the ground at the last point
  double frequencyMhz = 0;
  double earthRadiusKm = 0;  ///< effective radius, k times the Earth's
  Polarisation polarisation = Polarisation::Horizontal;
};

/// The Earth's bulge over the chord between a path's ends, per square km of the product of
/// a point's distances to the ends: 1000 / (2 a) m for an effective radius a in km. The
/// methods multiply it out point by point.
inline double BulgeMetresPerSquareKm(double earthRadiusKm) {
  return 1000 / (2 * earthRadiusKm);
}

/// At least three points: a path needs one between its ends.
inline constexpr std::size_t kLeastProfilePoints = 3;

/// Why the profile cannot be used (fewer than three points, columns of different
/// lengths, distances not starting at 0 or not increasing, a height that is not finite);
/// empty when it can.
std::string ProfileFault(const Profile& profile);

/// The length of the path, the last point's distance.
inline double LengthKm(const Profile& profile) {
  return profile.distanceKm.back();
}

/// The share of the path's length over sea: each span between neighbouring points
/// counts half for each end's zone.
double SeaFraction(const Profile& profile);

}  // namespace terrain
