#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Rasters that the tests write with GDAL at test time, in a folder of their own.
namespace elevation_test {

/// A raster to write: its grid, its coordinate system and the height at each pixel's
/// centre as a function of the centre's coordinates in that system.
struct RasterSpec {
  std::string driver = "GTiff";
  std::string crs = "EPSG:4326";  ///< anything OGRSpatialReference::SetFromUserInput takes
  int columns = 0;
  int rows = 0;
  /// GDAL's geotransform: the outer corner of pixel (0, 0) and the pixel's sides.
  std::array<double, 6> geotransform{};
  std::function<double(double x, double y)> heightAt;
  /// Pixels (column, row) written as the no-data value.
  std::function<bool(int column, int row)> isVoid;
  std::optional<double> noData;
  bool pixelIsPoint = false;  ///< mark the values as standing for points (AREA_OR_POINT)
  std::string unit;           ///< the band's unit; empty writes none
  bool georeferenced = true;
  bool integers = false;  ///< Int16 pixels, as SRTM's, instead of Float32
};

/// A folder for one test's rasters, removed with everything in it at the end.
class RasterFolder {
 public:
  RasterFolder();
  ~RasterFolder();
  RasterFolder(const RasterFolder&) = delete;
  RasterFolder& operator=(const RasterFolder&) = delete;

  /// Writes `spec` as `name` in the folder (through an in-memory raster and
  /// CreateCopy, which every driver has); returns its path.
  std::string Write(const std::string& name, const RasterSpec& spec) const;
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

/// The metadata item AREA_OR_POINT of a raster as GDAL reads it back.
std::string AreaOrPoint(const std::string& path);

/// The geotransform of a north-up geographic grid of square pixels of `pixelDeg` degrees
/// whose north-west corner is at (`northDeg`, `westDeg`).
std::array<double, 6> GeographicGrid(double westDeg, double northDeg, double pixelDeg);

}  // namespace elevation_test
