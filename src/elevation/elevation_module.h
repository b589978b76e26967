#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "elevation/elevation_error.h"
#include "elevation/elevation_profile.h"
#include "modules/wire.h"

// GDAL is large and loads dozens of libraries of its own, so the elevation library is
// built into a module that the program loads only when a command reads rasters (see
// modules/module_loader.h); the calculator never loads it. This is the module's whole
// surface: a table of functions that take and give wire bytes (modules/wire.h) and an
// opaque handle. Failures cross it as values, not exceptions.
namespace elevation {

/// Why a call failed, when it did.
struct ModuleFailure {
  ElevationFault fault = ElevationFault::kCannotOpen;
  std::string message;
};

/// The functions of the module.
struct ElevationModule {
  static constexpr int kVersion = 2;  ///< changes with the table

  /// Opens the rasters of `paths` (a std::vector<std::string>) as ElevationRasters; null
  /// with a ModuleFailure to `failure` when it cannot.
  ElevationRasters* (*open)(modules::WireBytes paths, modules::WireSink failure);
  /// Closes what `open` gave.
  void (*close)(ElevationRasters* rasters);
  /// ExtractProfile of `request` (a ProfileRequest): its ElevationProfile to `profile`, or
  /// false with a ModuleFailure to `failure`.
  bool (*extract)(const ElevationRasters& rasters, modules::WireBytes request,
                  modules::WireSink profile, modules::WireSink failure);
};

// The members as they cross, in order.
template <typename Io>
void Wire(Io& io, ModuleFailure& f) {
  io(f.fault);
  io(f.message);
}
template <typename Io>
void Wire(Io& io, ElevationProfile& p) {
  io(p.points);
  io(p.lengthM);
  io(p.spacingM);
  io(p.voidPoints);
  io(p.filledPoints);
  io(p.unfilledVoids);
}
static_assert(std::is_trivially_copyable_v<ProfilePoint> &&
              std::is_trivially_copyable_v<ProfileRequest>);

}  // namespace elevation
