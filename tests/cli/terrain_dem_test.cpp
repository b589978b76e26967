// kalpore2 terrain --dem: the profile read from rasters and computed on exactly as on the
// file that extract writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cli/run_command_line.h"
#include "support/test_rasters.h"

namespace {

using cli_test::RunKalpore2;
using elevation_test::GeographicGrid;
using elevation_test::RasterFolder;
using elevation_test::RasterSpec;

// A ridge 600 m above flat ground at 200 m along the parallel of 45.5 N, between 7 and
// 8 E, falling 1 m every 10 m to each side; with a hole of no-data pixels when asked.
RasterSpec Ridge(bool withHole = false) {
  RasterSpec spec;
  spec.columns = 600;
  spec.rows = 600;
  spec.geotransform = GeographicGrid(7, 46, 1.0 / 600);
  spec.heightAt = [](double, double lat) {
    return 200 + std::max(0.0, 600 - 0.1 * std::abs(lat - 45.5) * 111'000);
  };
  if (withHole) {
    spec.noData = -32768;
    spec.isVoid = [](int, int row) { return row >= 240 && row <= 242; };  // 45.6 N
  }
  return spec;
}

const std::vector<std::string> kSites{"--tx", "45.3,7.5", "--rx", "45.7,7.52", "--step", "90"};

std::vector<std::string> Terrain(const std::vector<std::string>& source,
                                 const std::vector<std::string>& more) {
  std::vector<std::string> args{"terrain", "--freq",      "900", "--tx-height",
                                "20",      "--rx-height", "15"};
  args.insert(args.end(), source.begin(), source.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> FromRasters(const std::string& raster) {
  std::vector<std::string> args{"--dem", raster};
  args.insert(args.end(), kSites.begin(), kSites.end());
  return args;
}

class TerrainOnRasters : public testing::TestWithParam<std::vector<std::string>> {};

// extract then terrain FILE, and terrain --dem, give the same bytes, in every format.
TEST_P(TerrainOnRasters, GivesWhatTerrainGivesOnTheExtractedFile) {
  RasterFolder folder;
  const std::string raster = folder.Write("ridge.tif", Ridge());
  const std::string csv = folder.PathOf("ridge.csv");
  std::vector<std::string> extract{"extract", "--dem", raster, "-o", csv};
  extract.insert(extract.end(), kSites.begin(), kSites.end());
  ASSERT_EQ(RunKalpore2(extract).status, 0);
  const auto fromFile = RunKalpore2(Terrain({csv}, GetParam()));
  const auto fromRasters = RunKalpore2(Terrain(FromRasters(raster), GetParam()));
  ASSERT_EQ(fromFile.status, 0) << fromFile.messages;
  EXPECT_EQ(fromRasters.status, 0) << fromRasters.messages;
  EXPECT_EQ(fromRasters.messages, fromFile.messages);
  EXPECT_EQ(fromRasters.output, fromFile.output);
  EXPECT_THAT(fromRasters.output, testing::HasSubstr("45.3 7.5 to 45.7 7.52"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TerrainOnRasters,
    testing::Values(std::vector<std::string>{"--format", "csv", "--method", "all"},
                    std::vector<std::string>{"--format", "json"}, std::vector<std::string>{}));

TEST(TerrainOnRasters, RefusesAProfileWithVoidsUnlessFilled) {
  RasterFolder folder;
  const std::string raster = folder.Write("hole.tif", Ridge(true));
  const auto refused = RunKalpore2(Terrain(FromRasters(raster), {"--format", "csv"}));
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.output, "");
  EXPECT_THAT(refused.messages, testing::HasSubstr("give --fill linear"));
  const auto filled = RunKalpore2(
      Terrain(FromRasters(raster), {"--format", "csv", "--fill", "linear", "--max-gap", "1000"}));
  EXPECT_EQ(filled.status, 0) << filled.messages;
  EXPECT_THAT(filled.messages, testing::HasSubstr("kalpore2: filled "));
  EXPECT_THAT(filled.output, testing::HasSubstr("45.3 7.5 to 45.7 7.52"));
}

struct Misuse {
  std::vector<std::string> args;
  const char* says;
};

class TerrainSources : public testing::TestWithParam<Misuse> {};

TEST_P(TerrainSources, AreOneOrTheOther) {
  const auto result = RunKalpore2(Terrain(GetParam().args, {}));
  EXPECT_EQ(result.status, 64);
  EXPECT_THAT(result.messages, testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainSources,
    testing::Values(Misuse{{}, "give the profiles, or --dem with --tx and --rx"},
                    Misuse{{"--dem", "x.tif", "--tx", "45,7"}, "--dem needs --tx and --rx"},
                    Misuse{{"p.csv", "--dem", "x.tif"}, "excludes"},
                    Misuse{{"p.csv", "--kml", "p.kml"}, "requires --dem"}));

}  // namespace
