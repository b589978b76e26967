#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "elevation/elevation_error.h"
#include "elevation/elevation_profile.h"

// The options of the commands that build a profile from elevation data: the rasters,
// the two sites, the step, the filling of voids and the maps of the path.
namespace cli {

/// The options' texts as typed, read after parsing.
struct ElevationOptionTexts {
  std::vector<std::string> dem;
  std::string tx;
  std::string rx;
  std::string step;
  std::string fill;
  std::string maxGap;
  std::string kml;
  std::string geojson;
};

/// Adds --dem, --tx, --rx, --step, --fill, --max-gap, --kml and --geojson to `command`;
/// --tx and --rx are required when `requireSites` says so.
void AddElevationOptions(CLI::App& command, ElevationOptionTexts& texts, bool requireSites);

/// The options read.
struct ElevationOptions {
  std::vector<std::string> rasters;
  elevation::ProfileRequest request;  ///< the sites are left at 0 when not given
  std::string kmlName;                ///< empty: no KML
  std::string geojsonName;            ///< empty: no GeoJSON
};

/// Reads the options; throws RunFailure (usage) naming the option that is wrong.
ElevationOptions ReadElevationOptions(const ElevationOptionTexts& texts);

/// A site given as "LAT,LON" in decimal degrees; throws RunFailure (usage) naming
/// `option` when it is not two numbers.
elevation::GeoPoint ReadSite(const std::string& text, const std::string& option);

/// The exit status of an elevation failure.
ExitStatus StatusOf(elevation::ElevationFault fault);

/// An elevation failure as the command line's failure.
RunFailure AsRunFailure(const elevation::ElevationError& error);

}  // namespace cli
