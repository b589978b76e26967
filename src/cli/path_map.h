#pragma once

#include <string>
#include <vector>

#include "elevation/elevation_profile.h"

// The path of an extracted profile as a map shows it: a line along the points and the
// two sites as placemarks, as KML and as GeoJSON.
namespace cli {

/// What a map of the path says besides its points.
struct PathMapText {
  std::string name;                  ///< the profile's name
  std::vector<std::string> rasters;  ///< the rasters it was read from
};

/// KML 2.2: a document with the transmitter and receiver as placemarks and the path as
/// a line. Outside text is escaped for XML, and bytes that are not UTF-8 become U+FFFD.
std::string PathKml(const elevation::ElevationProfile& profile, const PathMapText& text);

/// GeoJSON (RFC 7946): a feature collection of the two sites as points and the path as
/// a line, cut in two at the antimeridian as the RFC asks.
std::string PathGeoJson(const elevation::ElevationProfile& profile, const PathMapText& text);

/// Writes the file `name` whole; throws RunFailure (cannot create, I/O error) naming it.
void WriteWholeFile(const std::string& name, const std::string& bytes);

}  // namespace cli
