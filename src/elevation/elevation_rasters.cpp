// The one place that talks to GDAL: opening rasters, placing a point on their pixels and
// reading the pixels around it.
#include "elevation/elevation_rasters.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "elevation/elevation_error.h"
#include "elevation/geodesic_path.h"

namespace elevation {

namespace {

// Registers GDAL's drivers once, and gives it its block cache unless the user set one.
void StartGdal() {
  static std::once_flag started;
  std::call_once(started, [] {
    GDALAllRegister();
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr)
      GDALSetCacheMax64(kBlockCacheBytes);
  });
}

// GDAL's messages go to the caller in an ElevationError, not to standard error.
class QuietGdal {
 public:
  QuietGdal() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  ~QuietGdal() { CPLPopErrorHandler(); }
  QuietGdal(const QuietGdal&) = delete;
  QuietGdal& operator=(const QuietGdal&) = delete;
};

// GDAL's own words for its last failure, or `otherwise` when it gave none.
std::string GdalMessage(const std::string& otherwise) {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr && *message != '\0' ? std::string(message) : otherwise;
}

// GDAL's messages often name the file themselves: it is then not named twice.
[[noreturn]] void Refuse(ElevationFault fault, const std::string& name, const std::string& why) {
  throw ElevationError(fault, why.starts_with(name + ":") ? why : name + ": " + why);
}

// The spellings of the metre that rasters give as their band's unit; none means metres.
bool IsMetre(std::string unit) {
  std::transform(unit.begin(), unit.end(), unit.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return unit.empty() || unit == "m" || unit == "metre" || unit == "meter" || unit == "metres" ||
         unit == "meters";
}

OGRSpatialReference Wgs84() {
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);  // longitude first, as x
  return wgs84;
}

// A pixel's weight, and where it is in the raster.
struct Corner {
  int column = 0;
  int row = 0;
  double weight = 0;
};

}  // namespace

struct ElevationRasters::Raster {
  std::string name;
  GDALDatasetUniquePtr dataset;
  GDALRasterBand* band = nullptr;
  GDALRasterBand* mask = nullptr;  // only when the band has a mask beyond its no-data value
  std::optional<double> noData;
  double scale = 1;
  double offset = 0;
  int width = 0;
  int height = 0;
  std::array<double, 6> toCrs{};    // pixel coordinates to the raster's coordinates
  std::array<double, 6> toPixel{};  // and back
  std::unique_ptr<OGRCoordinateTransformation> fromWgs84;
  std::unique_ptr<OGRCoordinateTransformation> toWgs84;
  // A geographic raster's longitudes start here: a point's longitude is taken into the
  // 360 degrees from it, so that a raster across the antimeridian is found from either side.
  std::optional<double> firstLongitude;

  // The place of `point` in pixel coordinates (corners at whole numbers), or nothing
  // when the coordinate system does not reach it.
  std::optional<std::array<double, 2>> PixelOf(GeoPoint point) const {
    double x = point.lonDeg;
    double y = point.latDeg;
    if (!fromWgs84->Transform(1, &x, &y)) return std::nullopt;
    return PixelOfCrs(x, y);
  }

  std::array<double, 2> PixelOfCrs(double x, double y) const {
    if (firstLongitude)
      x = *firstLongitude + std::fmod(std::fmod(x - *firstLongitude, 360) + 360, 360);
    std::array<double, 2> pixel{};
    GDALApplyGeoTransform(const_cast<double*>(toPixel.data()), x, y, &pixel[0], &pixel[1]);
    return pixel;
  }

  bool Covers(const std::array<double, 2>& pixel) const {
    return pixel[0] >= 0 && pixel[0] <= width && pixel[1] >= 0 && pixel[1] <= height;
  }

  bool Inside(int column, int row) const {
    return column >= 0 && column < width && row >= 0 && row < height;
  }

  // The place of pixel (column, row)'s centre on the ellipsoid.
  std::optional<GeoPoint> CentreOf(int column, int row) const {
    double x = 0;
    double y = 0;
    GDALApplyGeoTransform(const_cast<double*>(toCrs.data()), column + 0.5, row + 0.5, &x, &y);
    if (!toWgs84->Transform(1, &x, &y)) return std::nullopt;
    return GeoPoint{y, x};
  }

  // The heights of the pixels of a block from (column, row), `columns` x `rows` of them,
  // row by row, NaN for a void.
  void Read(int column, int row, int columns, int rows, double* heights) const {
    if (band->RasterIO(GF_Read, column, row, columns, rows, heights, columns, rows, GDT_Float64, 0,
                       0) != CE_None)
      Refuse(ElevationFault::kReadFailed, name, GdalMessage("reading its pixels failed"));
    std::array<GByte, 4> valid{1, 1, 1, 1};
    if (mask != nullptr && mask->RasterIO(GF_Read, column, row, columns, rows, valid.data(),
                                          columns, rows, GDT_Byte, 0, 0) != CE_None)
      Refuse(ElevationFault::kReadFailed, name, GdalMessage("reading its mask failed"));
    for (int i = 0; i < columns * rows; ++i) {
      if (valid[i] == 0 || (noData && heights[i] == *noData))
        heights[i] = std::nan("");
      else
        heights[i] = heights[i] * scale + offset;
    }
  }

  double ReadOne(int column, int row) const {
    double value = 0;
    Read(column, row, 1, 1, &value);
    return value;
  }
};

namespace {

// The four pixel centres around a place given in pixel coordinates, with their bilinear
// weights; the first is the one above and left of it.
std::array<Corner, 4> CornersAround(const std::array<double, 2>& pixel) {
  const double x = pixel[0] - 0.5;
  const double y = pixel[1] - 0.5;
  const double column = std::floor(x);
  const double row = std::floor(y);
  const double fx = x - column;
  const double fy = y - row;
  const int c = static_cast<int>(column);
  const int r = static_cast<int>(row);
  return {Corner{c, r, (1 - fx) * (1 - fy)}, Corner{c + 1, r, fx * (1 - fy)},
          Corner{c, r + 1, (1 - fx) * fy}, Corner{c + 1, r + 1, fx * fy}};
}

}  // namespace

ElevationRasters::ElevationRasters(const std::vector<std::string>& paths) {
  StartGdal();
  const QuietGdal quiet;
  const OGRSpatialReference wgs84 = Wgs84();
  for (const std::string& path : paths) {
    auto raster = std::make_unique<Raster>();
    raster->name = path;
    CPLErrorReset();
    raster->dataset = GDALDatasetUniquePtr(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr,
                   nullptr, nullptr)));
    if (!raster->dataset)
      Refuse(ElevationFault::kCannotOpen, path, GdalMessage("GDAL cannot open it as a raster"));
    GDALDataset& dataset = *raster->dataset;
    if (dataset.GetRasterCount() < 1)
      Refuse(ElevationFault::kCannotOpen, path, "it has no raster band");
    const OGRSpatialReference* srs = dataset.GetSpatialRef();
    if (dataset.GetGeoTransform(raster->toCrs.data()) != CE_None || srs == nullptr ||
        srs->IsEmpty())
      Refuse(ElevationFault::kCannotOpen, path,
             "it has no georeferencing (a geotransform and a coordinate reference system)");
    if (!GDALInvGeoTransform(raster->toCrs.data(), raster->toPixel.data()))
      Refuse(ElevationFault::kCannotOpen, path, "its geotransform cannot be inverted");

    raster->band = dataset.GetRasterBand(1);
    const std::string unit = raster->band->GetUnitType();
    if (!IsMetre(unit))
      Refuse(ElevationFault::kNotMetres, path, "its heights are in '" + unit + "', not metres");
    OGRSpatialReference crs(*srs);
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (crs.IsCompound() || crs.IsVertical()) {
      const char* verticalUnit = nullptr;
      const double metresPerUnit = crs.GetTargetLinearUnits("VERT_CS", &verticalUnit);
      if (metresPerUnit != 1.0)
        Refuse(ElevationFault::kNotMetres, path,
               std::string("its vertical reference system counts heights in '") +
                   (verticalUnit != nullptr ? verticalUnit : "?") + "', not metres");
    }

    int hasNoData = 0;
    const double noData = raster->band->GetNoDataValue(&hasNoData);
    if (hasNoData) raster->noData = noData;
    const int maskFlags = raster->band->GetMaskFlags();
    if ((maskFlags & (GMF_ALL_VALID | GMF_NODATA)) == 0) raster->mask = raster->band->GetMaskBand();
    int hasScale = 0;
    const double scale = raster->band->GetScale(&hasScale);
    if (hasScale) raster->scale = scale;
    int hasOffset = 0;
    const double offset = raster->band->GetOffset(&hasOffset);
    if (hasOffset) raster->offset = offset;
    raster->width = dataset.GetRasterXSize();
    raster->height = dataset.GetRasterYSize();

    raster->fromWgs84.reset(OGRCreateCoordinateTransformation(&wgs84, &crs));
    raster->toWgs84.reset(OGRCreateCoordinateTransformation(&crs, &wgs84));
    if (!raster->fromWgs84 || !raster->toWgs84)
      Refuse(ElevationFault::kCannotOpen, path,
             GdalMessage("its coordinate reference system cannot be related to WGS 84"));
    const auto& t = raster->toCrs;
    if (crs.IsGeographic() && t[2] == 0 && t[4] == 0)
      raster->firstLongitude = t[1] > 0 ? t[0] : t[0] + t[1] * raster->width;
    rasters_.push_back(std::move(raster));
  }
}

ElevationRasters::~ElevationRasters() = default;

namespace {

using Raster = ElevationRasters::Raster;

// The height at `pixel` in `raster`, or nothing when it does not cover it or a pixel it
// needs is void. Pixel centres beyond its edge come from `others` when `others` has them,
// else from the nearest edge pixel.
std::optional<double> SampleRaster(const Raster& raster, const std::array<double, 2>& pixel,
                                   std::span<const std::unique_ptr<Raster>> all, bool borrow);

double BorrowedOrEdge(const Raster& raster, const Corner& corner,
                      std::span<const std::unique_ptr<Raster>> all, bool borrow) {
  if (borrow) {
    if (const std::optional<GeoPoint> centre = raster.CentreOf(corner.column, corner.row)) {
      for (const auto& other : all) {
        if (other.get() == &raster) continue;
        const auto place = other->PixelOf(*centre);
        if (!place) continue;
        if (const auto height = SampleRaster(*other, *place, all, false)) return *height;
      }
    }
  }
  return raster.ReadOne(std::clamp(corner.column, 0, raster.width - 1),
                        std::clamp(corner.row, 0, raster.height - 1));
}

std::optional<double> SampleRaster(const Raster& raster, const std::array<double, 2>& pixel,
                                   std::span<const std::unique_ptr<Raster>> all, bool borrow) {
  if (!raster.Covers(pixel)) return std::nullopt;
  const std::array<Corner, 4> corners = CornersAround(pixel);
  std::array<double, 4> heights{};
  const bool inside = raster.Inside(corners[0].column, corners[0].row) &&
                      raster.Inside(corners[3].column, corners[3].row);
  if (inside) {
    raster.Read(corners[0].column, corners[0].row, 2, 2, heights.data());
  } else {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Corner& corner = corners[i];
      if (corner.weight == 0) continue;
      heights[i] = raster.Inside(corner.column, corner.row)
                       ? raster.ReadOne(corner.column, corner.row)
                       : BorrowedOrEdge(raster, corner, all, borrow);
    }
  }
  double height = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (corners[i].weight == 0) continue;
    if (std::isnan(heights[i])) return std::nullopt;
    height += corners[i].weight * heights[i];
  }
  return height;
}

}  // namespace

std::vector<std::optional<double>> ElevationRasters::HeightsAt(
    std::span<const GeoPoint> points) const {
  const QuietGdal quiet;
  std::vector<std::optional<double>> heights(points.size());
  std::vector<double> xs(points.size());
  std::vector<double> ys(points.size());
  std::vector<int> reached(points.size());
  for (const auto& raster : rasters_) {
    // One transformation for the whole path, then each point still without a height.
    for (std::size_t i = 0; i < points.size(); ++i) {
      xs[i] = points[i].lonDeg;
      ys[i] = points[i].latDeg;
    }
    raster->fromWgs84->Transform(points.size(), xs.data(), ys.data(), nullptr, reached.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (heights[i] || !reached[i]) continue;
      heights[i] = SampleRaster(*raster, raster->PixelOfCrs(xs[i], ys[i]), rasters_, true);
    }
  }
  return heights;
}

std::optional<double> ElevationRasters::FinestPixelSizeM(GeoPoint where) const {
  const QuietGdal quiet;
  std::optional<double> finest;
  for (const auto& raster : rasters_) {
    const auto pixel = raster->PixelOf(where);
    if (!pixel) continue;
    const int column = static_cast<int>(std::floor((*pixel)[0]));
    const int row = static_cast<int>(std::floor((*pixel)[1]));
    const auto centre = raster->CentreOf(column, row);
    const auto across = raster->CentreOf(column + 1, row);
    const auto down = raster->CentreOf(column, row + 1);
    if (!centre || !across || !down) continue;
    const double side =
        std::min(GeodesicDistanceM(*centre, *across), GeodesicDistanceM(*centre, *down));
    if (!finest || side < *finest) finest = side;
  }
  return finest;
}

}  // namespace elevation
