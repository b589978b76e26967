// kalpore2 extract on rasters written at test time: the profile CSV, voids and their
// filling, the exit statuses, and the maps read back with GDAL's own KML and GeoJSON
// readers.
#include <gdal_priv.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cli/run_command_line.h"
#include "support/test_rasters.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;
using elevation_test::GeographicGrid;
using elevation_test::RasterFolder;
using elevation_test::RasterSpec;

double Plane(double lonDeg, double latDeg) {
  return 100 + 2400 * (lonDeg - 7) + 3600 * (46 - latDeg);
}

// A plane over 7..8 E, 45..46 N in pixels of 1/120 degree, with a hole of no-data
// pixels over columns 48 to 50 (7.4 to 7.425 E) when asked.
RasterSpec PlaneRaster(bool withHole = false) {
  RasterSpec spec;
  spec.columns = 120;
  spec.rows = 120;
  spec.geotransform = GeographicGrid(7, 46, 1.0 / 120);
  spec.heightAt = [](double x, double y) { return Plane(x, y); };
  if (withHole) {
    spec.noData = -9999;
    spec.isVoid = [](int column, int) { return column >= 48 && column <= 50; };
  }
  return spec;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream stream(line);
  std::string cell;
  while (std::getline(stream, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

std::vector<std::string> Extract(const std::string& raster, const std::vector<std::string>& more) {
  std::vector<std::string> args{"extract", "--dem", raster, "--tx", "45.5,7.3", "--rx", "45.5,7.5"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(Extract, WritesTheProfileCsvWithEveryPointsPlace) {
  RasterFolder folder;
  const std::string raster = folder.Write("plane.tif", PlaneRaster());
  const auto result = RunKalpore2(Extract(raster, {"--step", "100"}));
  ASSERT_EQ(result.status, 0) << result.messages;
  EXPECT_EQ(result.messages, "");
  const auto lines = Lines(result.output);
  ASSERT_GT(lines.size(), 150u);
  EXPECT_EQ(lines[0], "distance_km,height_m,lat,lon,void,path");
  EXPECT_EQ(lines[1], "0," + Cells(lines[1])[1] + ",45.5,7.3,false,45.5 7.3 to 45.5 7.5");
  EXPECT_THAT(lines.back(), testing::EndsWith(",45.5,7.5,false,45.5 7.3 to 45.5 7.5"));
  double lastKm = -1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = Cells(lines[i]);
    ASSERT_EQ(cells.size(), 6u) << lines[i];
    const double km = std::stod(cells[0]);
    EXPECT_GT(km, lastKm);
    if (lastKm >= 0) {
      EXPECT_LE(km - lastKm, 0.1 + 1e-9);
    }
    lastKm = km;
    EXPECT_NEAR(std::stod(cells[1]), Plane(std::stod(cells[3]), std::stod(cells[2])), 2e-3);
  }
  EXPECT_NEAR(lastKm, 15.632, 0.001);  // 0.2 degree of longitude at 45.5 N
}

TEST(Extract, WritesToTheOutputFileInstead) {
  RasterFolder folder;
  const std::string raster = folder.Write("plane.tif", PlaneRaster());
  const std::string csv = folder.PathOf("profile.csv");
  const auto result = RunKalpore2(Extract(raster, {"--step", "1000", "-o", csv}));
  ASSERT_EQ(result.status, 0) << result.messages;
  EXPECT_EQ(result.output, "");
  std::ifstream file(csv);
  std::string header;
  std::getline(file, header);
  EXPECT_EQ(header, "distance_km,height_m,lat,lon,void,path");
}

TEST(Extract, LeavesVoidsEmptyAndFailsWithoutFill) {
  RasterFolder folder;
  const std::string raster = folder.Write("hole.tif", PlaneRaster(true));
  const auto result = RunKalpore2(Extract(raster, {"--step", "50"}));
  EXPECT_EQ(result.status, 65);
  EXPECT_THAT(result.messages, testing::MatchesRegex("kalpore2: [0-9]+ of [0-9]+ points have no "
                                                     "height in any raster \\(the first at "
                                                     "[0-9.]+ km\\); give --fill linear.*\n"));
  std::size_t voids = 0;
  for (const std::string& line : Lines(result.output)) {
    const auto cells = Cells(line);
    if (cells[4] != "true") continue;
    ++voids;
    EXPECT_EQ(cells[1], "") << line;  // never a height, least of all 0
  }
  EXPECT_GT(voids, 30u);
}

TEST(Extract, FillsShortVoidsWhenAskedAndSaysHowMany) {
  RasterFolder folder;
  const std::string raster = folder.Write("hole.tif", PlaneRaster(true));
  const auto result =
      RunKalpore2(Extract(raster, {"--step", "50", "--fill", "linear", "--max-gap", "5000"}));
  EXPECT_EQ(result.status, 0) << result.messages;
  EXPECT_THAT(result.messages,
              testing::MatchesRegex("kalpore2: filled [0-9]+ of [0-9]+ points where no raster "
                                    "has a height\n"));
  for (const std::string& line : Lines(result.output)) {
    const auto cells = Cells(line);
    if (cells[0] == "distance_km") continue;
    EXPECT_NEAR(std::stod(cells[1]), Plane(std::stod(cells[3]), std::stod(cells[2])), 0.05);
  }
}

TEST(Extract, RefusesToFillVoidsLongerThanTheLongestGap) {
  RasterFolder folder;
  const std::string raster = folder.Write("hole.tif", PlaneRaster(true));
  const auto result =
      RunKalpore2(Extract(raster, {"--step", "50", "--fill", "linear", "--max-gap", "100"}));
  EXPECT_EQ(result.status, 65);
  EXPECT_THAT(result.messages,
              testing::HasSubstr("is longer than --max-gap (100 m) or reaches an end of the "
                                 "path: not filled"));
}

struct Refusal {
  const char* what;
  std::function<std::vector<std::string>(const RasterFolder&, const std::string& raster)> args;
  int status;
  const char* says;
};

class ExtractRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ExtractRefuses, WithItsStatusAndWhy) {
  const Refusal& c = GetParam();
  RasterFolder folder;
  const std::string raster = folder.Write("plane.tif", PlaneRaster());
  const auto result = RunKalpore2(c.args(folder, raster));
  EXPECT_EQ(result.status, c.status);
  EXPECT_THAT(result.messages, testing::HasSubstr(c.says));
  EXPECT_EQ(std::count(result.messages.begin(), result.messages.end(), '\n'), 1);
}

std::vector<std::string> Sites(const std::string& raster, const std::string& tx,
                               const std::string& rx) {
  return {"extract", "--dem", raster, "--tx", tx, "--rx", rx};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractRefuses,
    testing::Values(Refusal{"missing_raster",
                            [](const RasterFolder& f, const std::string&) {
                              return Sites(f.PathOf("none.tif"), "45.5,7.3", "45.5,7.5");
                            },
                            66, "none.tif: No such file or directory"},
                    Refusal{"site_not_two_numbers",
                            [](const RasterFolder&, const std::string& r) {
                              return Sites(r, "45.5", "45.5,7.5");
                            },
                            64, "--tx: \"45.5\" is not LAT,LON in decimal degrees"},
                    Refusal{"latitude_out_of_range",
                            [](const RasterFolder&, const std::string& r) {
                              return Sites(r, "45.5,7.3", "-91,7.5");
                            },
                            64, "--rx latitude -91 is outside -90..90 degrees"},
                    Refusal{"equal_sites",
                            [](const RasterFolder&, const std::string& r) {
                              return Sites(r, "45.5,7.3", "45.5,7.3");
                            },
                            64, "the same place"},
                    Refusal{"too_far_apart",
                            [](const RasterFolder&, const std::string& r) {
                              return Sites(r, "45.5,7.3", "25.5,7.3");
                            },
                            64, "more than the 2000 km"},
                    Refusal{"step_of_zero",
                            [](const RasterFolder&, const std::string& r) {
                              return Extract(r, {"--step", "0"});
                            },
                            64, "--step: \"0\" is not a distance above 0 m"},
                    Refusal{"unknown_fill",
                            [](const RasterFolder&, const std::string& r) {
                              return Extract(r, {"--fill", "cubic"});
                            },
                            64, "--fill"},
                    Refusal{"raster_in_feet",
                            [](const RasterFolder& f, const std::string&) {
                              RasterSpec spec = PlaneRaster();
                              spec.unit = "ft";
                              return Sites(f.Write("feet.tif", spec), "45.5,7.3", "45.5,7.5");
                            },
                            65, "feet.tif: its heights are in 'ft', not metres"},
                    Refusal{"output_in_a_missing_folder",
                            [](const RasterFolder& f, const std::string& r) {
                              return Extract(r, {"-o", f.PathOf("no/such.csv")});
                            },
                            73, "cannot create"},
                    Refusal{"kml_in_a_missing_folder",
                            [](const RasterFolder& f, const std::string& r) {
                              return Extract(r, {"--kml", f.PathOf("no/path.kml")});
                            },
                            73, "cannot create"}),
    [](const auto& c) { return std::string(c.param.what); });

// The features of a map file as GDAL's own readers of the format see them.
struct MapFeature {
  std::string name;
  OGRwkbGeometryType type;
  std::vector<std::vector<std::array<double, 2>>> lines;  // a point is a line of one
};

std::vector<MapFeature> ReadMap(const std::string& path) {
  GDALAllRegister();
  GDALDatasetUniquePtr map(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  std::vector<MapFeature> features;
  if (!map) return features;
  for (OGRLayer* layer : map->GetLayers()) {
    for (const auto& feature : *layer) {
      MapFeature read;
      read.name = feature->GetFieldAsString("name");
      const OGRGeometry* geometry = feature->GetGeometryRef();
      read.type = wkbFlatten(geometry->getGeometryType());
      const auto lineOf = [](const OGRLineString& line) {
        std::vector<std::array<double, 2>> points;
        for (const OGRPoint& point : line) points.push_back({point.getX(), point.getY()});
        return points;
      };
      if (read.type == wkbPoint) {
        const auto* point = geometry->toPoint();
        read.lines.push_back({{point->getX(), point->getY()}});
      } else if (read.type == wkbLineString) {
        read.lines.push_back(lineOf(*geometry->toLineString()));
      } else if (read.type == wkbMultiLineString) {
        for (const OGRLineString* part : *geometry->toMultiLineString())
          read.lines.push_back(lineOf(*part));
      }
      features.push_back(read);
    }
  }
  return features;
}

class PathMaps : public testing::TestWithParam<const char*> {};

// Both maps hold the two sites and the line through every point, and read back in GDAL.
TEST_P(PathMaps, HoldTheSitesAndTheLine) {
  const std::string option = GetParam();
  RasterFolder folder;
  const std::string raster = folder.Write("plane.tif", PlaneRaster());
  const std::string map = folder.PathOf(option == "--kml" ? "path.kml" : "path.geojson");
  const auto result = RunKalpore2(Extract(raster, {"--step", "1000", option, map}));
  ASSERT_EQ(result.status, 0) << result.messages;
  const std::vector<MapFeature> features = ReadMap(map);
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[0].name, "Tx");
  EXPECT_EQ(features[0].lines[0][0], (std::array<double, 2>{7.3, 45.5}));
  EXPECT_EQ(features[1].name, "Rx");
  EXPECT_EQ(features[1].lines[0][0], (std::array<double, 2>{7.5, 45.5}));
  EXPECT_EQ(features[2].name, "45.5 7.3 to 45.5 7.5");
  EXPECT_EQ(features[2].type, wkbLineString);
  ASSERT_EQ(features[2].lines[0].size(), Lines(result.output).size() - 1);
  for (std::size_t i = 1; i < Lines(result.output).size(); ++i) {
    const auto cells = Cells(Lines(result.output)[i]);
    EXPECT_EQ(features[2].lines[0][i - 1][0], std::stod(cells[3]));
    EXPECT_EQ(features[2].lines[0][i - 1][1], std::stod(cells[2]));
  }
}

// Outside text (here the raster's name) cannot break the file: markup, quotes, control
// characters and bytes that are not UTF-8 are escaped or replaced.
TEST_P(PathMaps, EscapeOutsideText) {
  const std::string option = GetParam();
  RasterFolder folder;
  const std::string raster = folder.Write("a&b<c>\"d'\x01\xff.tif", PlaneRaster());
  const std::string map = folder.PathOf(option == "--kml" ? "path.kml" : "path.geojson");
  ASSERT_EQ(RunKalpore2(Extract(raster, {"--step", "1000", option, map})).status, 0);
  EXPECT_EQ(ReadMap(map).size(), 3u);
  std::ifstream file(map);
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  EXPECT_EQ(text.find('\xff'), std::string::npos);
  EXPECT_THAT(text, testing::HasSubstr(option == "--kml" ? "a&amp;b&lt;c&gt;&quot;d&apos;"
                                                         : "a&b<c>\\\"d'"));
}

INSTANTIATE_TEST_SUITE_P(Formats, PathMaps, testing::Values("--kml", "--geojson"),
                         [](const auto& c) { return std::string(c.param + 2); });

// RFC 7946 asks for a line across the antimeridian to be cut there.
TEST(PathMaps, GeoJsonCutsTheLineAtTheAntimeridian) {
  RasterFolder folder;
  RasterSpec spec = PlaneRaster();
  spec.geotransform = GeographicGrid(179.5, -16, 1.0 / 120);
  spec.heightAt = [](double, double) { return 10.0; };
  const std::string raster = folder.Write("pacific.tif", spec);
  const std::string map = folder.PathOf("path.geojson");
  const auto result = RunKalpore2({"extract", "--dem", raster, "--tx", "-16.5,179.8", "--rx",
                                   "-16.2,-179.6", "--step", "500", "--geojson", map});
  ASSERT_EQ(result.status, 0) << result.messages;
  const std::vector<MapFeature> features = ReadMap(map);
  ASSERT_EQ(features.size(), 3u);
  ASSERT_EQ(features[2].type, wkbMultiLineString);
  ASSERT_EQ(features[2].lines.size(), 2u);
  EXPECT_EQ(features[2].lines[0].back()[0], 180);
  EXPECT_EQ(features[2].lines[1].front()[0], -180);
  EXPECT_EQ(features[2].lines[0].back()[1], features[2].lines[1].front()[1]);
  for (const auto& part : features[2].lines)
    for (const auto& point : part) EXPECT_LE(std::abs(point[0]), 180);
}

TEST(Extract, HelpNamesEveryOption) {
  const auto result = RunKalpore2({"extract", "--help"});
  EXPECT_EQ(result.status, 0);
  for (const char* option : {"--dem", "--tx", "--rx", "--step", "--fill", "--max-gap", "--kml",
                             "--geojson", "--output", "distance_km,height_m,lat,lon,void,path"})
    EXPECT_THAT(result.output, testing::HasSubstr(option));
}

}  // namespace
