#pragma once

#include <string>
#include <vector>

#include "elevation/elevation_error.h"
#include "elevation/elevation_profile.h"

// GDAL is large and loads dozens of libraries of its own, so the elevation library is
// built into a module that the program loads only when a command reads rasters (see
// modules/module_loader.h); the calculator never loads it. This is the module's whole
// surface: a table of functions on plain data. Failures cross it as values, not
// exceptions.
namespace elevation {

/// Why a call failed, when it did.
struct ModuleFailure {
  ElevationFault fault = ElevationFault::kCannotOpen;
  std::string message;
};

/// The functions of the module.
struct ElevationModule {
  static constexpr int kVersion = 1;  ///< changes with the table

  /// Opens the rasters (ElevationRasters); null with `failure` set when it cannot.
  ElevationRasters* (*open)(const std::vector<std::string>& paths, ModuleFailure& failure);
  /// Closes what `open` gave.
  void (*close)(ElevationRasters* rasters);
  /// ExtractProfile; false with `failure` set when it fails.
  bool (*extract)(const ElevationRasters& rasters, const ProfileRequest& request,
                  ElevationProfile& profile, ModuleFailure& failure);
};

}  // namespace elevation
