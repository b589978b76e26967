// kalpore2 terrain --dem: the profile read from rasters and computed on exactly as on the
// file that extract writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "cli/run_command_line.h"
#include "support/test_rasters.h"

namespace {

using cli_test::Lines;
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
    testing::Values(Misuse{{}, "give the profiles, or --dem with --tx and --rx or --sites"},
                    Misuse{{"--dem", "x.tif", "--tx", "45,7"},
                           "--dem needs --tx and --rx, or --sites"},
                    Misuse{{"p.csv", "--dem", "x.tif"}, "excludes"},
                    Misuse{{"p.csv", "--kml", "p.kml"}, "requires --dem"}));

// terrain --dem --sites: one record per row of a list of links, each the record that
// terrain --dem --tx --rx gives for that link alone.

// The link's options: 900 MHz, antennas 20 and 15 m, unless `freq` or `txHeight` say otherwise.
struct Link {
  std::string freq = "900";
  std::string txHeight = "20";
};

std::vector<std::string> TerrainCsv(const std::string& raster, const std::vector<std::string>& more,
                                    const Link& link = {}) {
  std::vector<std::string> args{"terrain",     "--freq",   link.freq, "--tx-height", link.txHeight,
                                "--rx-height", "15",       "--dem",   raster,        "--step",
                                "90",          "--format", "csv"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The header and the one record of terrain --dem --tx --rx on one link.
std::vector<std::string> AloneOn(const std::string& raster, const std::string& tx,
                                 const std::string& rx, const Link& link = {}) {
  const auto result = RunKalpore2(TerrainCsv(raster, {"--tx", tx, "--rx", rx}, link));
  EXPECT_EQ(result.status, 0) << result.messages;
  return Lines(result.output);
}

class TerrainSites : public testing::Test {
 protected:
  RasterFolder folder_;
  std::string raster_ = folder_.Write("ridge.tif", Ridge());
};

// Each row's record is the record of its link alone, after the cells copied through; the
// heights and frequency of a row replace the options, a blank cell keeps them.
TEST_F(TerrainSites, GiveEachLinkTheRecordItHasAlone) {
  const std::string sites =
      " Name ,TX_LAT, tx_lon ,rx_lat,rx_lon,tx_height_m,freq_mhz\n"
      "north,45.3,7.5,45.7,7.52,,\n"
      "west,45.35,7.4,45.65,7.45,35,\n"
      "high,45.3,7.6,45.6,7.6,,2400\n";
  const auto north = AloneOn(raster_, "45.3,7.5", "45.7,7.52");
  const auto west = AloneOn(raster_, "45.35,7.4", "45.65,7.45", {.txHeight = "35"});
  const auto high = AloneOn(raster_, "45.3,7.6", "45.6,7.6", {.freq = "2400"});
  for (const auto* jobs : {"1", "3"}) {
    const auto result = RunKalpore2(TerrainCsv(raster_, {"--sites", "-", "--jobs", jobs}), sites);
    EXPECT_EQ(result.status, 0) << result.messages;
    EXPECT_EQ(result.messages, "");
    EXPECT_THAT(Lines(result.output),
                testing::ElementsAre(" Name ," + north[0], "north," + north[1], "west," + west[1],
                                     "high," + high[1]));
  }
  EXPECT_NE(north[1], west[1]);
}

// A bad cell costs its row: the line and column on standard error and in error, status 65.
TEST_F(TerrainSites, GiveABadRowItsErrorAndGoOn) {
  const std::string sites =
      "tx_lat,tx_lon,rx_lat,rx_lon,error\n"
      "45.3,7.5,45.7,7.52,a\n"
      "north,7.5,45.7,7.52,b\n"
      "45.3,7.5,45.3,7.5,c\n"
      "45.3,7.5,45.7\n"
      "45.35,7.4,45.65,7.45,d\n";
  const auto result = RunKalpore2(TerrainCsv(raster_, {"--sites", "-"}), sites);
  EXPECT_EQ(result.status, 65);
  EXPECT_THAT(Lines(result.messages),
              testing::ElementsAre("kalpore2: line 3, column tx_lat: \"north\" is not a number",
                                   "kalpore2: line 4: tx and rx are the same place (less "
                                   "than 1 m apart)",
                                   "kalpore2: line 5: 3 cells where the header has 5"));
  const auto lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 6u);
  const auto first = AloneOn(raster_, "45.3,7.5", "45.7,7.52");
  const auto last = AloneOn(raster_, "45.35,7.4", "45.65,7.45");
  EXPECT_EQ(lines[0], "in_error," + first[0]);
  EXPECT_EQ(lines[1], "a," + first[1]);
  EXPECT_THAT(lines[2], testing::EndsWith(",\"column tx_lat: \"\"north\"\" is not a number\""));
  EXPECT_THAT(lines[3], testing::EndsWith(",tx and rx are the same place (less than 1 m apart)"));
  EXPECT_THAT(lines[4], testing::EndsWith(",3 cells where the header has 5"));
  EXPECT_EQ(lines[5], "d," + last[1]);
}

struct SitesMisuse {
  std::vector<std::string> args;
  std::string sites;
  int status;
  const char* says;
};

class TerrainSitesRefused : public testing::TestWithParam<SitesMisuse> {};

TEST_P(TerrainSitesRefused, WithOneClearLine) {
  RasterFolder folder;
  const std::string raster = folder.Write("ridge.tif", Ridge());
  const auto result = RunKalpore2(TerrainCsv(raster, GetParam().args), GetParam().sites);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_THAT(result.messages, testing::HasSubstr(GetParam().says));
  EXPECT_EQ(Lines(result.messages).size(), 1u) << result.messages;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainSitesRefused,
    testing::Values(SitesMisuse{{"--sites", "-"}, "tx_lat,tx_lon,rx_lat\n", 64, "no column rx_lon"},
                    SitesMisuse{{"--sites", "-"}, "", 64, "no header row"},
                    SitesMisuse{{"--sites", "-", "--tx", "45,7"}, "", 64, "excludes"},
                    SitesMisuse{{"--sites", "/nonexistent/sites.csv"}, "", 66, "cannot open"},
                    SitesMisuse{{"--sites", "-", "-o", "links.svg"}, "", 64, "a picture"}));

// The output file is created with the first record: a site list refused at its header
// leaves an existing file as it was.
TEST_F(TerrainSites, ARefusedSiteListLeavesTheOutputFileAsItWas) {
  const std::string output = folder_.PathOf("links.csv");
  for (const std::string sites : {"", "tx_lat,tx_lon,rx_lat\n"}) {
    std::ofstream(output) << "kept\n";
    EXPECT_EQ(RunKalpore2(TerrainCsv(raster_, {"--sites", "-", "-o", output}), sites).status, 64);
    std::ifstream file(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "kept\n") << sites;
  }
}

}  // namespace
