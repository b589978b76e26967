#include "elevation/geodesic_path.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "elevation/elevation_error.h"

namespace elevation {

namespace {

// Sites nearer than this are one place: no path runs between them.
constexpr double kShortestPathM = 1;

const GeographicLib::Geodesic& Wgs84() {
  return GeographicLib::Geodesic::WGS84();
}

// The shortest text that reads back to `value`, as the user would have typed it.
std::string Degrees(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void CheckSite(GeoPoint site, const char* name) {
  if (!(site.latDeg >= -90 && site.latDeg <= 90))
    throw ElevationError(
        ElevationFault::kBadSites,
        std::string(name) + " latitude " + Degrees(site.latDeg) + " is outside -90..90 degrees");
  if (!(site.lonDeg >= -180 && site.lonDeg <= 180))
    throw ElevationError(
        ElevationFault::kBadSites,
        std::string(name) + " longitude " + Degrees(site.lonDeg) + " is outside -180..180 degrees");
}

}  // namespace

void CheckSites(GeoPoint tx, GeoPoint rx, SiteNames names) {
  CheckSite(tx, names.tx);
  CheckSite(rx, names.rx);
  const std::string both = std::string(names.tx) + " and " + names.rx;
  const double lengthM = GeodesicDistanceM(tx, rx);
  if (lengthM < kShortestPathM)
    throw ElevationError(ElevationFault::kBadSites,
                         both + " are the same place (less than 1 m apart)");
  if (lengthM > kLongestPathM)
    throw ElevationError(ElevationFault::kBadSites,
                         both + " are " + std::to_string(std::lround(lengthM / 1000)) +
                             " km apart, more than the 2000 km a profile may span");
}

double GeodesicDistanceM(GeoPoint a, GeoPoint b) {
  double s12 = 0;
  Wgs84().Inverse(a.latDeg, a.lonDeg, b.latDeg, b.lonDeg, s12);
  return s12;
}

GeoPoint GeodesicMiddle(GeoPoint a, GeoPoint b) {
  const GeographicLib::GeodesicLine line =
      Wgs84().InverseLine(a.latDeg, a.lonDeg, b.latDeg, b.lonDeg);
  GeoPoint middle;
  line.Position(line.Distance() / 2, middle.latDeg, middle.lonDeg);
  return middle;
}

GeodesicSamples SampleGeodesic(GeoPoint tx, GeoPoint rx, double stepM) {
  const GeographicLib::GeodesicLine line =
      Wgs84().InverseLine(tx.latDeg, tx.lonDeg, rx.latDeg, rx.lonDeg);
  GeodesicSamples samples;
  samples.lengthM = line.Distance();
  // At least two parts: the terrain methods need a point between the two ends.
  const auto parts = static_cast<std::size_t>(std::max(2.0, std::ceil(samples.lengthM / stepM)));
  samples.spacingM = samples.lengthM / static_cast<double>(parts);
  samples.points.resize(parts + 1);
  samples.points.front() = tx;
  for (std::size_t i = 1; i < parts; ++i) {
    GeoPoint& point = samples.points[i];
    line.Position(samples.lengthM * static_cast<double>(i) / static_cast<double>(parts),
                  point.latDeg, point.lonDeg);
  }
  samples.points.back() = rx;
  return samples;
}

}  // namespace elevation
