#pragma once

#include <string>

#include "cli/elevation_options.h"
#include "elevation/elevation_profile.h"

// Profiles from elevation data for the commands: the rasters opened through the elevation
// module, and the maps of the path written.
namespace cli {

/// The profile that `options` ask for. Throws RunFailure with the status of the
/// elevation failure (StatusOf) when the rasters cannot be used or the sites are bad.
elevation::ElevationProfile ExtractFrom(const ElevationOptions& options);

/// Writes the KML and GeoJSON maps of `profile` that `options` ask for.
void WritePathMaps(const ElevationOptions& options, const elevation::ElevationProfile& profile,
                   const std::string& name);

}  // namespace cli
