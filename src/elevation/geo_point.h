#pragma once

namespace elevation {

/// A place on the WGS 84 ellipsoid, in decimal degrees (north and east positive).
struct GeoPoint {
  double latDeg = 0;
  double lonDeg = 0;
};

}  // namespace elevation
