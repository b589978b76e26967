#pragma once

#include <vector>

#include "elevation/geo_point.h"

namespace elevation {

/// The longest path a profile is built for: beyond it a terrain profile between two
/// antennas stops meaning anything for diffraction.
inline constexpr double kLongestPathM = 2'000'000;

/// What a message calls the two sites: the options that gave them, or a site list's
/// columns.
struct SiteNames {
  const char* tx = "--tx";
  const char* rx = "--rx";
};

/// Checks two sites for a path: each within -90..90 and -180..180 degrees, not the same
/// place, at most kLongestPathM apart. Throws ElevationError (kBadSites) saying which,
/// under `names`.
void CheckSites(GeoPoint tx, GeoPoint rx, SiteNames names = {});

/// The geodesic length from `a` to `b` on the WGS 84 ellipsoid, in metres.
double GeodesicDistanceM(GeoPoint a, GeoPoint b);

/// The point halfway along the geodesic from `a` to `b`.
GeoPoint GeodesicMiddle(GeoPoint a, GeoPoint b);

/// Points along the geodesic from the transmitter to the receiver, evenly spaced.
struct GeodesicSamples {
  double lengthM = 0;            ///< the geodesic's length
  double spacingM = 0;           ///< the distance between neighbouring points
  std::vector<GeoPoint> points;  ///< from `tx` to `rx`, both included
};

/// The geodesic from `tx` to `rx` cut into the fewest equal parts no longer than `stepM`
/// (> 0): both ends are points, and the spacing is the length over the number of parts.
/// Crossing the antimeridian or passing near a pole needs nothing special: each point is
/// found along the geodesic itself. Longitudes are given in -180..180.
GeodesicSamples SampleGeodesic(GeoPoint tx, GeoPoint rx, double stepM);

}  // namespace elevation
