// Extracting a 100 km profile at 30 m steps from a 3601 x 3601 tile of one arc-second
// pixels, beside the least any extraction can cost: one GDALRasterIO call that reads the
// same pixels (the two columns around the path, which runs along a meridian) into a
// buffer, in the same run. Both open the tile each time, so that GDAL's block cache
// starts empty, and the tile file stays in the system's page cache. The peak resident
// memory is reported beside the tile's size and GDAL's block cache.
//   elevation_bench

#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "elevation/elevation_profile.h"
#include "elevation/elevation_rasters.h"
#include "support/test_rasters.h"

namespace {

constexpr int kTileSize = 3601;
constexpr double kPixelDeg = 1.0 / 3600;
constexpr double kStepM = 30;
// The path: 100 km north along 7.5 E from 45.05 N, inside the tile of 45..46 N, 7..8 E.
const elevation::GeoPoint kTx{45.05, 7.5};
const elevation::GeoPoint kRx{45.949, 7.5};

// The tile, written once by a child process, so that the memory it took is not counted
// here: rolling hills as SRTM would hold them, in whole metres.
const std::string& TilePath() {
  static elevation_test::RasterFolder folder;
  static const std::string path = [] {
    const std::string name = folder.PathOf("N45E007.tif");
    const pid_t child = fork();
    if (child != 0) {
      int status = 0;
      waitpid(child, &status, 0);
      return name;
    }
    elevation_test::RasterSpec spec;
    spec.columns = kTileSize;
    spec.rows = kTileSize;
    spec.geotransform = {7 - kPixelDeg / 2, kPixelDeg, 0, 46 + kPixelDeg / 2, 0, -kPixelDeg};
    spec.heightAt = [](double x, double y) {
      return std::round(800 + 400 * std::sin(x * 90) * std::cos(y * 70));
    };
    spec.integers = true;
    folder.Write("N45E007.tif", spec);
    _exit(0);  // leaves the folder to the parent
  }();
  return path;
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void Report(benchmark::State& state, std::size_t points) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points));
  state.counters["points"] = static_cast<double>(points);
  state.counters["peak_rss_mb"] = PeakResidentMb();
  state.counters["tile_mb"] = kTileSize * kTileSize * 2.0 / (1 << 20);
  state.counters["block_cache_mb"] = static_cast<double>(GDALGetCacheMax64()) / (1 << 20);
}

void BM_ExtractProfile(benchmark::State& state) {
  const std::string& path = TilePath();
  elevation::ProfileRequest request;
  request.tx = kTx;
  request.rx = kRx;
  request.stepM = kStepM;
  std::size_t points = 0;
  for (auto _ : state) {
    const elevation::ElevationRasters rasters({path});
    const elevation::ElevationProfile profile = elevation::ExtractProfile(rasters, request);
    benchmark::DoNotOptimize(profile.points.back().heightM);
    points = profile.points.size();
  }
  Report(state, points);
}
BENCHMARK(BM_ExtractProfile)->Unit(benchmark::kMillisecond);

// The same pixels in one call: the columns on both sides of 7.5 E, every row from the
// first site's to the last's.
void BM_ReadTheSamePixels(benchmark::State& state) {
  const std::string& path = TilePath();
  GDALAllRegister();
  const int column = static_cast<int>(std::floor((kTx.lonDeg - 7) / kPixelDeg + 0.5 - 0.5));
  const int firstRow = static_cast<int>(std::floor((46 + kPixelDeg / 2 - kRx.latDeg) / kPixelDeg));
  const int lastRow = static_cast<int>(std::ceil((46 + kPixelDeg / 2 - kTx.latDeg) / kPixelDeg));
  const int rows = lastRow - firstRow + 1;
  std::vector<double> buffer(2 * static_cast<std::size_t>(rows));
  for (auto _ : state) {
    GDALDatasetUniquePtr tile(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (tile->GetRasterBand(1)->RasterIO(GF_Read, column, firstRow, 2, rows, buffer.data(), 2, rows,
                                         GDT_Float64, 0, 0) != CE_None)
      state.SkipWithError("reading the pixels failed");
    benchmark::DoNotOptimize(buffer.data());
  }
  Report(state, static_cast<std::size_t>(std::ceil(100'000 / kStepM)) + 1);
}
BENCHMARK(BM_ReadTheSamePixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
