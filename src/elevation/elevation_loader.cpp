#include "elevation/elevation_loader.h"

#include "modules/module_loader.h"

namespace elevation {

namespace {

[[noreturn]] void Fail(const ModuleFailure& failure) {
  throw ElevationError(failure.fault, failure.message);
}

}  // namespace

const ElevationModule& LoadElevationModule() {
  try {
    return modules::Load<ElevationModule>("elevation");
  } catch (const modules::ModuleUnavailable& failure) {
    throw ElevationError(ElevationFault::kUnavailable, failure.what());
  }
}

LoadedRasters::LoadedRasters(const std::vector<std::string>& paths)
    : module_(LoadElevationModule()), rasters_(nullptr, module_.close) {
  ModuleFailure failure;
  rasters_.reset(module_.open(paths, failure));
  if (!rasters_) Fail(failure);
}

ElevationProfile LoadedRasters::Extract(const ProfileRequest& request) const {
  ElevationProfile profile;
  ModuleFailure failure;
  if (!module_.extract(*rasters_, request, profile, failure)) Fail(failure);
  return profile;
}

}  // namespace elevation
