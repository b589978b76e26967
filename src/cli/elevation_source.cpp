#include "cli/elevation_source.h"

#include "cli/path_map.h"
#include "elevation/elevation_loader.h"

namespace cli {

void WritePathMaps(const ElevationOptions& options, const elevation::ElevationProfile& profile,
                   const std::string& name) {
  const PathMapText text{name, options.rasters};
  if (!options.kmlName.empty()) WriteWholeFile(options.kmlName, PathKml(profile, text));
  if (!options.geojsonName.empty()) WriteWholeFile(options.geojsonName, PathGeoJson(profile, text));
}

elevation::ElevationProfile ExtractFrom(const ElevationOptions& options) {
  try {
    const elevation::LoadedRasters rasters(options.rasters);
    return rasters.Extract(options.request);
  } catch (const elevation::ElevationError& error) {
    throw AsRunFailure(error);
  }
}

}  // namespace cli
