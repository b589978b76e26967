#include "support/test_rasters.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <stdlib.h>

#include <stdexcept>
#include <vector>

namespace elevation_test {

RasterFolder::RasterFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kalpore2-rasters-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  GDALAllRegister();
}

RasterFolder::~RasterFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string RasterFolder::Write(const std::string& name, const RasterSpec& spec) const {
  const GDALDataType type = spec.integers ? GDT_Int16 : GDT_Float32;
  GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDatasetUniquePtr source(memory->Create("", spec.columns, spec.rows, 1, type, nullptr));
  if (spec.georeferenced) {
    OGRSpatialReference crs;
    if (crs.SetFromUserInput(spec.crs.c_str()) != OGRERR_NONE)
      throw std::runtime_error("unknown CRS " + spec.crs);
    source->SetSpatialRef(&crs);
    std::array<double, 6> geotransform = spec.geotransform;
    source->SetGeoTransform(geotransform.data());
  }
  if (spec.pixelIsPoint) source->SetMetadataItem(GDALMD_AREA_OR_POINT, GDALMD_AOP_POINT);
  GDALRasterBand* band = source->GetRasterBand(1);
  if (spec.noData) band->SetNoDataValue(*spec.noData);
  if (!spec.unit.empty()) band->SetUnitType(spec.unit.c_str());
  const auto& t = spec.geotransform;
  std::vector<double> row(spec.columns);
  for (int j = 0; j < spec.rows; ++j) {
    for (int i = 0; i < spec.columns; ++i) {
      const double x = t[0] + (i + 0.5) * t[1] + (j + 0.5) * t[2];
      const double y = t[3] + (i + 0.5) * t[4] + (j + 0.5) * t[5];
      row[i] = spec.isVoid && spec.isVoid(i, j) ? *spec.noData : spec.heightAt(x, y);
    }
    if (band->RasterIO(GF_Write, 0, j, spec.columns, 1, row.data(), spec.columns, 1, GDT_Float64, 0,
                       0) != CE_None)
      throw std::runtime_error("writing a test raster failed");
  }
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(spec.driver.c_str());
  const std::string path = PathOf(name);
  GDALDatasetUniquePtr written(
      driver->CreateCopy(path.c_str(), source.get(), false, nullptr, nullptr, nullptr));
  if (!written) throw std::runtime_error("cannot write " + path + ": " + CPLGetLastErrorMsg());
  return path;
}

std::string AreaOrPoint(const std::string& path) {
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
  const char* item = dataset ? dataset->GetMetadataItem(GDALMD_AREA_OR_POINT) : nullptr;
  return item != nullptr ? item : "";
}

std::array<double, 6> GeographicGrid(double westDeg, double northDeg, double pixelDeg) {
  return {westDeg, pixelDeg, 0, northDeg, 0, -pixelDeg};
}

}  // namespace elevation_test
