#pragma once

#include <memory>
#include <string>
#include <vector>

#include "elevation/elevation_module.h"

namespace elevation {

/// The elevation module, kalpore2-elevation.so, loaded on first use by the program's
/// module loader. Throws ElevationError (kUnavailable) with the loader's message when it
/// cannot be loaded.
const ElevationModule& LoadElevationModule();

/// Rasters opened through the module, closed with it.
class LoadedRasters {
 public:
  /// Opens `paths`; throws ElevationError as ElevationRasters does.
  explicit LoadedRasters(const std::vector<std::string>& paths);

  /// ExtractProfile on them; throws ElevationError as it does.
  ElevationProfile Extract(const ProfileRequest& request) const;

 private:
  const ElevationModule& module_;
  std::unique_ptr<ElevationRasters, void (*)(ElevationRasters*)> rasters_;
};

}  // namespace elevation
