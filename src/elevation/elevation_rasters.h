#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "elevation/geo_point.h"

namespace elevation {

/// A set of elevation rasters opened through GDAL: any format GDAL reads (GeoTIFF, SRTM
/// .hgt, VRT mosaics ...), in any coordinate reference system, heights in metres above
/// sea level. Where several cover a point, the first listed that has a valid height there
/// gives it.
///
/// Heights are interpolated bilinearly between the centres of the four pixels around a
/// point. GDAL's geotransform always gives the pixels' outer corners: for a raster whose
/// values stand for points (a GeoTIFF marked PixelIsPoint, SRTM .hgt files, grids with
/// cell centres) GDAL moves it half a pixel when it opens the file, and reports the kind
/// as the AREA_OR_POINT metadata item. So pixel (i, j) always stands for the place of
/// pixel coordinates (i + 0.5, j + 0.5), whichever kind the file is, and nothing here
/// shifts again.
///
/// A pixel equal to the band's no-data value, NaN, or masked out by the band's mask is a
/// void. A point is void in a raster when any of the pixels it is interpolated from (with
/// a weight above zero) is a void there; the next raster is then asked. Within half a
/// pixel of a raster's edge the missing pixel centres are taken from the other rasters
/// (tiles that meet at an edge join without a step), or else the edge pixels are held out
/// to the edge.
///
/// GDAL keeps the blocks it read in its block cache, which is set to kBlockCacheBytes
/// unless the GDAL_CACHEMAX configuration option or environment variable says otherwise;
/// the memory used does not grow with the rasters' size beyond it.
class ElevationRasters {
 public:
  /// Opens every raster of `paths`, in order. Throws ElevationError: kCannotOpen naming
  /// the file with GDAL's message when it cannot be opened, has no georeferencing or no
  /// band; kNotMetres when its band or vertical reference system gives another unit.
  explicit ElevationRasters(const std::vector<std::string>& paths);
  ~ElevationRasters();
  ElevationRasters(const ElevationRasters&) = delete;
  ElevationRasters& operator=(const ElevationRasters&) = delete;

  /// The ground height at each point in metres, or nothing where no raster has a valid
  /// height. Throws ElevationError (kReadFailed) with GDAL's message when a read fails.
  std::vector<std::optional<double>> HeightsAt(std::span<const GeoPoint> points) const;

  /// The side of the finest raster's pixels at `where` in metres: for each raster the
  /// shorter of its pixel's two sides there (a geographic raster's pixels narrow towards
  /// the poles), the smallest over the rasters.
  /// Nothing when no raster's coordinate system reaches `where`.
  std::optional<double> FinestPixelSizeM(GeoPoint where) const;

  /// One opened raster; what it holds is GDAL's and stays inside the library.
  struct Raster;

 private:
  std::vector<std::unique_ptr<Raster>> rasters_;
};

/// The block cache that GDAL is given when nothing else asks for one: enough for the
/// blocks of a few 3601 x 3601 tiles along a path, far less than a large mosaic.
inline constexpr long long kBlockCacheBytes = 64LL << 20;

}  // namespace elevation
