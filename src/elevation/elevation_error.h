#pragma once

#include <stdexcept>
#include <string>

namespace elevation {

/// What went wrong while building a profile from elevation data.
enum class ElevationFault {
  kBadSites,     ///< a site outside the coordinate ranges, equal sites, too far apart
  kCannotOpen,   ///< a raster that cannot be opened, has no georeferencing or no band
  kNotMetres,    ///< a raster whose heights are in another unit than the metre
  kReadFailed,   ///< reading a raster's pixels failed
  kUnavailable,  ///< the elevation module is not where the program installs it
};

/// A failure with a message for a person: the file's name, and GDAL's own words when GDAL
/// gave them.
class ElevationError : public std::runtime_error {
 public:
  ElevationError(ElevationFault fault, const std::string& message)
      : std::runtime_error(message), fault_(fault) {}
  ElevationFault Fault() const { return fault_; }

 private:
  ElevationFault fault_;
};

}  // namespace elevation
