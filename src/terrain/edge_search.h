#pragma once

#include <cstddef>
#include <optional>

#include "terrain/profile.h"

// The search for the profile point that obstructs a chord most, shared by Deygout's
// construction and the two dominant edges. Heights are the ground raised by the Earth's
// bulge over the chord between the path's ends: since the bulge is a parabola over the
// whole path, the same raised heights give each sub-path's own bulge over its chord.
namespace terrain {

/// A profile point as an edge over a chord.
struct ProfileEdge {
  std::size_t index = 0;
  double distanceKm = 0;
  double groundMetres = 0;  ///< the ground above sea level
  double raisedMetres = 0;  ///< the ground raised by the Earth's bulge over the path's chord
  double heightMetres = 0;  ///< above the chord, the bulge included
  double v = 0;             ///< the Fresnel-Kirchhoff parameter over the chord
};

/// A chord from one point's top to another's: an antenna or an edge at each end.
struct Chord {
  std::size_t first = 0, last = 0;         ///< point indices; the search looks strictly between
  double firstMetres = 0, lastMetres = 0;  ///< the ends' heights, raised as the ground is
};

/// What the searches need of a path, formed once.
struct SearchPath {
  const Profile* profile = nullptr;
  double txMetres = 0, rxMetres = 0;  ///< the antennas above sea level
  double wavelengthMetres = 0;
  double bulgePerSquareKm = 0;  ///< BulgeMetresPerSquareKm of the effective radius

  explicit SearchPath(const TerrainPath& path);

  /// The ground at point i raised by the bulge over the chord between the path's ends.
  double RaisedMetres(std::size_t i) const;
  /// The chord between the two antennas.
  Chord WholePath() const;
};

/// The point strictly between the chord's ends with the largest v; none when there is
/// no point between them.
std::optional<ProfileEdge> HighestEdge(const SearchPath& path, const Chord& chord);

/// The same point's height and v over another chord that spans it.
ProfileEdge EdgeOver(const SearchPath& path, const Chord& chord, std::size_t index);

}  // namespace terrain
