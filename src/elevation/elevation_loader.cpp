#include "elevation/elevation_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace elevation {

namespace {

// The places to look for the module, in order.
std::vector<std::string> ModulePlaces() {
  std::vector<std::string> places;
  if (const char* chosen = std::getenv("KALPORE2_ELEVATION_MODULE")) places.emplace_back(chosen);
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (!failed) places.push_back((program.parent_path() / KALPORE2_MODULE_FROM_PROGRAM).string());
  places.emplace_back(KALPORE2_MODULE_IN_BUILD);
  return places;
}

const ElevationModule* Load(std::string& why) {
  for (const std::string& place : ModulePlaces()) {
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      if (why.empty()) why = ::dlerror();
      continue;
    }
    using Entry = const ElevationModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(::dlsym(handle, kModuleEntry))) return entry();
    why = place + " has no " + kModuleEntry;
  }
  return nullptr;
}

[[noreturn]] void Fail(const ModuleFailure& failure) {
  throw ElevationError(failure.fault, failure.message);
}

}  // namespace

const ElevationModule& LoadElevationModule() {
  static std::once_flag loaded;
  static const ElevationModule* module = nullptr;
  static std::string why;
  std::call_once(loaded, [] { module = Load(why); });
  if (module == nullptr)
    throw ElevationError(ElevationFault::kUnavailable,
                         "the elevation module cannot be loaded: " + why);
  return *module;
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
