#pragma once

#include <string>

#include "cli/byte_streams.h"
#include "cli/exit_status.h"
#include "elevation/elevation_profile.h"
#include "terrain/profile.h"

// A profile extracted from elevation data, as the command line writes and reports it.
namespace cli {

/// The profile's name: its two sites, "LAT LON to LAT LON".
std::string ProfileName(const elevation::ProfileRequest& request);

/// Writes `profile` as the profile CSV that `terrain` reads: a header
/// `distance_km,height_m,lat,lon,void,path`, then one row per point; a void point's
/// height is empty unless it was filled, and its void cell is true.
void WriteProfileCsv(const elevation::ElevationProfile& profile, const std::string& name,
                     ByteSink& sink);

/// The profile as the terrain methods take it: the same distances and heights that
/// WriteProfileCsv writes (their shortest texts read back to them), so that terrain on
/// the rasters and terrain on the extracted file compute on the same numbers.
terrain::Profile TerrainProfileOf(const elevation::ElevationProfile& profile);

/// Says on `messages` what became of the profile's voids, and gives the status they
/// leave: kOk when there are none or all were filled, else kBadData (with how to fill
/// them, or which could not be).
ExitStatus ReportVoids(const elevation::ElevationProfile& profile,
                       const elevation::ProfileRequest& request, ByteSink& messages);

}  // namespace cli
