// The entry of the elevation module: the library's functions behind a table of plain
// function pointers.
#include "elevation/elevation_module.h"

#include "modules/module_entry.h"

namespace elevation {

namespace {

ElevationRasters* Open(const std::vector<std::string>& paths, ModuleFailure& failure) {
  try {
    return new ElevationRasters(paths);
  } catch (const ElevationError& error) {
    failure = {error.Fault(), error.what()};
    return nullptr;
  }
}

void Close(ElevationRasters* rasters) {
  delete rasters;
}

bool Extract(const ElevationRasters& rasters, const ProfileRequest& request,
             ElevationProfile& profile, ModuleFailure& failure) {
  try {
    profile = ExtractProfile(rasters, request);
    return true;
  } catch (const ElevationError& error) {
    failure = {error.Fault(), error.what()};
    return false;
  }
}

constexpr ElevationModule kModule{Open, Close, Extract};

}  // namespace

}  // namespace elevation

KALPORE2_MODULE_ENTRY(elevation::ElevationModule, elevation::kModule)
