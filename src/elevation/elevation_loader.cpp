#include "elevation/elevation_loader.h"

#include "modules/module_loader.h"

namespace elevation {

namespace {

// The module's failure, read back from its bytes.
[[noreturn]] void Fail(const std::vector<unsigned char>& bytes) {
  ModuleFailure failure;
  if (!modules::ReadBack({bytes.data(), bytes.size()}, failure))
    failure = {ElevationFault::kUnavailable, "the elevation module gave no reason"};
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
  std::vector<unsigned char> failure;
  rasters_.reset(module_.open(modules::Written(paths).Bytes(), modules::SinkInto(failure)));
  if (!rasters_) Fail(failure);
}

ElevationProfile LoadedRasters::Extract(const ProfileRequest& request) const {
  std::vector<unsigned char> answer;
  std::vector<unsigned char> failure;
  if (!module_.extract(*rasters_, modules::Written(request).Bytes(), modules::SinkInto(answer),
                       modules::SinkInto(failure)))
    Fail(failure);
  ElevationProfile profile;
  if (!modules::ReadBack({answer.data(), answer.size()}, profile))
    throw ElevationError(ElevationFault::kUnavailable,
                         "the program and the elevation module do not agree");
  return profile;
}

}  // namespace elevation
