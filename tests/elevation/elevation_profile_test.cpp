// Profiles extracted from rasters that the tests write at test time with GDAL: each
// height checked against the ground the raster was made from.
#include "elevation/elevation_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "elevation/elevation_error.h"
#include "elevation/geodesic_path.h"
#include "support/test_rasters.h"

namespace elevation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using elevation_test::GeographicGrid;
using elevation_test::RasterFolder;
using elevation_test::RasterSpec;

// The ground of a raster as a function of the place.
using Ground = std::function<double(GeoPoint)>;

double Inverse(GeoPoint a, GeoPoint b) {
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latDeg, a.lonDeg, b.latDeg, b.lonDeg, s12);
  return s12;
}

ElevationProfile Extract(const std::vector<std::string>& paths, GeoPoint tx, GeoPoint rx,
                         std::optional<double> stepM, bool fill = false, double maxGapM = 500) {
  const ElevationRasters rasters(paths);
  ProfileRequest request;
  request.tx = tx;
  request.rx = rx;
  request.stepM = stepM;
  request.fillLinear = fill;
  request.maxGapM = maxGapM;
  return ExtractProfile(rasters, request);
}

// Every point's height is the ground's at its place, to `toleranceM`.
void ExpectGround(const ElevationProfile& profile, const Ground& ground, double toleranceM) {
  ASSERT_GE(profile.points.size(), 3u);
  EXPECT_EQ(profile.voidPoints, 0u);
  for (const ProfilePoint& point : profile.points) {
    const double expected = ground({point.latDeg, point.lonDeg});
    EXPECT_NEAR(point.heightM, expected, toleranceM)
        << "at " << point.distanceKm << " km (" << point.latDeg << ", " << point.lonDeg << ")";
  }
}

// A plane over longitude and latitude near 45.5 N 7.5 E, whose heights at the centres of
// 1/1200-degree pixels from 7 E and 46 N are whole metres (2 m a column, 3 m a row), as
// an SRTM tile holds them. Bilinear interpolation is exact on it.
double Plane(double lonDeg, double latDeg) {
  return 100 + 2400 * (lonDeg - 7) + 3600 * (46 - latDeg);
}

const Ground kPlane = [](GeoPoint p) { return Plane(p.lonDeg, p.latDeg); };

RasterSpec PlaneRaster(double westDeg, double pixelDeg, int size) {
  RasterSpec spec;
  spec.columns = size;
  spec.rows = size;
  spec.geotransform = GeographicGrid(westDeg, 46, pixelDeg);
  spec.heightAt = [](double x, double y) { return Plane(x, y); };
  return spec;
}

// An SRTM-like tile of 1201 x 1201 points one arc-second apart... at 3 arc-seconds: its
// pixels stand for the points on whole multiples of 1/1200 degree, edges included.
RasterSpec HgtTile(double westDeg) {
  RasterSpec spec = PlaneRaster(westDeg - 0.5 / 1200, 1.0 / 1200, 1201);
  spec.geotransform[3] = 46 + 0.5 / 1200;
  spec.driver = "SRTMHGT";
  spec.integers = true;
  return spec;
}

struct PlaneCase {
  const char* what;
  std::function<RasterSpec()> spec;
  const char* fileName;
  const char* areaOrPoint;  // as GDAL reads the file back
};

class TiltedPlane : public testing::TestWithParam<PlaneCase> {};

// Pixel-is-area and pixel-is-point rasters both give the plane exactly: a half-pixel
// slip would miss it by a metre or more.
TEST_P(TiltedPlane, IsSampledExactly) {
  const PlaneCase& c = GetParam();
  RasterFolder folder;
  const std::string path = folder.Write(c.fileName, c.spec());
  ASSERT_EQ(elevation_test::AreaOrPoint(path), c.areaOrPoint);
  const ElevationProfile profile = Extract({path}, {45.2, 7.1}, {45.8, 7.9}, 200);
  ExpectGround(profile, kPlane, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Rasters, TiltedPlane,
    testing::Values(PlaneCase{"area_GeoTIFF", [] { return PlaneRaster(7, 1.0 / 120, 120); },
                              "area.tif", "Area"},
                    PlaneCase{"point_GeoTIFF",
                              [] {
                                RasterSpec spec = PlaneRaster(7, 1.0 / 120, 120);
                                spec.pixelIsPoint = true;
                                return spec;
                              },
                              "point.tif", "Point"},
                    PlaneCase{"hgt_1201", [] { return HgtTile(7); }, "N45E007.hgt", "Point"}),
    [](const auto& c) { return std::string(c.param.what); });

struct SeamCase {
  const char* what;
  std::function<RasterSpec(double westDeg)> tile;
  const char* westName;
  const char* eastName;
};

class TwoTiles : public testing::TestWithParam<SeamCase> {};

// Across the edge where two tiles meet the plane goes on without a step, whichever tile
// is listed first.
TEST_P(TwoTiles, JoinWithoutAStep) {
  const SeamCase& c = GetParam();
  RasterFolder folder;
  const std::string west = folder.Write(c.westName, c.tile(7));
  const std::string east = folder.Write(c.eastName, c.tile(8));
  for (const auto& order : {std::vector{west, east}, std::vector{east, west}}) {
    const ElevationProfile profile = Extract(order, {45.5, 7.97}, {45.51, 8.03}, 5);
    ExpectGround(profile, kPlane, 2e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Tiles, TwoTiles,
                         testing::Values(SeamCase{"area_tiles_meeting_at_an_edge",
                                                  [](double west) {
                                                    return PlaneRaster(west, 1.0 / 120, 120);
                                                  },
                                                  "west.tif", "east.tif"},
                                         SeamCase{"hgt_tiles_sharing_their_edge_column", HgtTile,
                                                  "N45E007.hgt", "N45E008.hgt"}),
                         [](const auto& c) { return std::string(c.param.what); });

// A ridge along the parallel through the centres of row 600, 600 m above flat ground at
// 200 m, falling 1 m every 2 m to each side.
TEST(Ridge, PeaksAtItsDistanceAndHeight) {
  RasterFolder folder;
  const double ridgeLat = 46 - 600.5 / 1200;
  RasterSpec spec = PlaneRaster(7, 1.0 / 1200, 1200);
  spec.heightAt = [&](double x, double y) {
    return 200 + std::max(0.0, 600 - 0.5 * Inverse({y, x}, {ridgeLat, x}));
  };
  const std::string path = folder.Write("ridge.tif", spec);
  const GeoPoint tx{45.2, 7.5};
  const double stepM = 10;
  const ElevationProfile profile = Extract({path}, tx, {45.8, 7.5}, stepM);
  const auto peak = std::max_element(
      profile.points.begin(), profile.points.end(),
      [](const ProfilePoint& a, const ProfilePoint& b) { return a.heightM < b.heightM; });
  EXPECT_NEAR(peak->distanceKm * 1000, Inverse(tx, {ridgeLat, 7.5}), stepM);
  EXPECT_NEAR(peak->heightM, 800, 0.5 * stepM);
  EXPECT_DOUBLE_EQ(profile.points.front().heightM, 200);
  EXPECT_DOUBLE_EQ(profile.points.back().heightM, 200);
}

// The plane with a hole of no-data pixels (columns 48 to 50, ~2 km wide at 45.5 N) in
// the path's way.
RasterSpec PlaneWithHole() {
  RasterSpec spec = PlaneRaster(7, 1.0 / 120, 120);
  spec.noData = -9999;
  spec.isVoid = [](int column, int) { return column >= 48 && column <= 50; };
  return spec;
}

const GeoPoint kWestOfHole{45.5, 7.30};
const GeoPoint kEastOfHole{45.5, 7.50};

TEST(Voids, AreReportedAndNeverReadAsAHeight) {
  RasterFolder folder;
  const std::string path = folder.Write("hole.tif", PlaneWithHole());
  const ElevationProfile profile = Extract({path}, kWestOfHole, kEastOfHole, 50);
  EXPECT_GT(profile.voidPoints, 30u);
  EXPECT_EQ(profile.filledPoints, 0u);
  EXPECT_TRUE(profile.unfilledVoids.empty());  // no filling was asked for
  std::size_t voids = 0;
  for (const ProfilePoint& point : profile.points) {
    // In the hole, or less than a pixel from it: no four valid pixels around.
    const double column = (point.lonDeg - 7) * 120;
    const bool nearHole = column > 47.5 && column < 51.5;
    EXPECT_EQ(point.isVoid, nearHole) << point.lonDeg;
    EXPECT_EQ(std::isnan(point.heightM), point.isVoid);
    if (!point.isVoid) {
      EXPECT_NEAR(point.heightM, kPlane({point.latDeg, point.lonDeg}), 2e-3);
    }
    voids += point.isVoid;
  }
  EXPECT_EQ(voids, profile.voidPoints);
}

TEST(Voids, AreFilledLinearlyWhenAskedAndShortEnough) {
  RasterFolder folder;
  const std::string path = folder.Write("hole.tif", PlaneWithHole());
  const ElevationProfile profile = Extract({path}, kWestOfHole, kEastOfHole, 50, true, 5000);
  EXPECT_GT(profile.voidPoints, 30u);
  EXPECT_EQ(profile.filledPoints, profile.voidPoints);
  EXPECT_TRUE(profile.unfilledVoids.empty());
  // The plane is linear along this short path, so the fill finds it again.
  for (const ProfilePoint& point : profile.points)
    EXPECT_NEAR(point.heightM, kPlane({point.latDeg, point.lonDeg}), 0.05) << point.lonDeg;
}

TEST(Voids, LongerThanTheLongestGapAreLeftAndNamed) {
  RasterFolder folder;
  const std::string path = folder.Write("hole.tif", PlaneWithHole());
  const ElevationProfile profile = Extract({path}, kWestOfHole, kEastOfHole, 50, true, 500);
  EXPECT_EQ(profile.filledPoints, 0u);
  ASSERT_EQ(profile.unfilledVoids.size(), 1u);
  EXPECT_THAT(profile.unfilledVoids[0], testing::MatchesRegex("[0-9.]+ to [0-9.]+ km"));
  EXPECT_TRUE(std::isnan(profile.points[profile.points.size() / 2].heightM));
}

// Where the first raster has a void the next one listed gives the height.
TEST(Voids, AreTakenFromTheNextRasterListed) {
  RasterFolder folder;
  const std::string fine = folder.Write("hole.tif", PlaneWithHole());
  RasterSpec fallback = PlaneRaster(7, 1.0 / 60, 60);
  fallback.heightAt = [](double, double) { return 777.0; };
  const std::string coarse = folder.Write("fallback.tif", fallback);
  const ElevationProfile profile = Extract({fine, coarse}, kWestOfHole, kEastOfHole, 50);
  EXPECT_EQ(profile.voidPoints, 0u);
  std::size_t fromFallback = 0;
  for (const ProfilePoint& point : profile.points) {
    if (point.heightM == 777.0) {
      ++fromFallback;
    } else {
      EXPECT_NEAR(point.heightM, kPlane({point.latDeg, point.lonDeg}), 2e-3);
    }
  }
  EXPECT_GT(fromFallback, 30u);
}

TEST(FillVoids, ReachingAnEndOfTheProfileIsNotFilled) {
  std::vector<ProfilePoint> points(5);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].distanceKm = 0.1 * static_cast<double>(i);
    points[i].heightM = i < 2 ? std::nan("") : 10.0 * static_cast<double>(i);
  }
  std::vector<std::string> unfilled;
  EXPECT_EQ(FillVoids(points, 1e6, unfilled), 0u);
  EXPECT_THAT(unfilled, testing::ElementsAre("0.000 to 0.200 km"));
}

TEST(FillVoids, FillsBetweenTheValidNeighbours) {
  std::vector<ProfilePoint> points(6);
  const double heights[] = {5, 10, kNaN, kNaN, 40, kNaN};
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].distanceKm = 0.1 * static_cast<double>(i);
    points[i].heightM = heights[i];
  }
  std::vector<std::string> unfilled;
  EXPECT_EQ(FillVoids(points, 300, unfilled), 2u);
  EXPECT_DOUBLE_EQ(points[2].heightM, 20);
  EXPECT_DOUBLE_EQ(points[3].heightM, 30);
  EXPECT_THAT(unfilled, testing::ElementsAre("0.400 to 0.500 km"));
  EXPECT_TRUE(std::isnan(points[5].heightM));
}

// Rolling ground: hills 0.05 degree apart in longitude, 0.04 in latitude.
double Hills(GeoPoint p) {
  const double pi = std::numbers::pi;
  return 500 +
         300 * std::sin(2 * pi * (p.lonDeg - 7) / 0.05) * std::cos(2 * pi * (p.latDeg - 45) / 0.04);
}

// The place of UTM coordinates in `zone`, by GeographicLib (not by GDAL).
GeoPoint FromUtm(int zone, bool north, double x, double y) {
  GeoPoint p;
  GeographicLib::UTMUPS::Reverse(zone, north, x, y, p.latDeg, p.lonDeg);
  return p;
}

std::array<double, 2> ToGrid(GeoPoint p, int zone) {
  int z = 0;
  bool north = false;
  double x = 0, y = 0;
  GeographicLib::UTMUPS::Forward(p.latDeg, p.lonDeg, z, north, x, y, zone);
  return {x, y};
}

// A raster in a projected system (UTM or UPS, by GeographicLib's zone number) covering
// the ground around `a` and `b` with pixels of `pixelM`.
RasterSpec ProjectedRaster(int zone, bool north, GeoPoint a, GeoPoint b, double pixelM,
                           std::function<double(double x, double y, GeoPoint)> height) {
  const auto pa = ToGrid(a, zone);
  const auto pb = ToGrid(b, zone);
  const double west = std::floor(std::min(pa[0], pb[0]) / pixelM) * pixelM - 20 * pixelM;
  const double northEdge = std::ceil(std::max(pa[1], pb[1]) / pixelM) * pixelM + 20 * pixelM;
  RasterSpec spec;
  spec.columns = static_cast<int>(std::abs(pa[0] - pb[0]) / pixelM) + 40;
  spec.rows = static_cast<int>(std::abs(pa[1] - pb[1]) / pixelM) + 40;
  spec.geotransform = {west, pixelM, 0, northEdge, 0, -pixelM};
  const int epsg =
      zone == GeographicLib::UTMUPS::UPS ? (north ? 32661 : 32761) : (north ? 32600 : 32700) + zone;
  spec.crs = "EPSG:" + std::to_string(epsg);
  spec.heightAt = [=](double x, double y) { return height(x, y, FromUtm(zone, north, x, y)); };
  return spec;
}

// The same hills in UTM and in geographic coordinates give the same profile, within
// the interpolation error of pixels of 60 to 90 m on them (about a metre).
TEST(Systems, UtmAndGeographicGiveTheSameProfile) {
  RasterFolder folder;
  const GeoPoint tx{45.3, 7.3};
  const GeoPoint rx{45.4, 7.45};
  RasterSpec geographic = PlaneRaster(7, 1.0 / 1200, 1200);
  geographic.heightAt = [](double x, double y) { return Hills({y, x}); };
  const std::string geographicPath = folder.Write("geographic.tif", geographic);
  const std::string utmPath = folder.Write(
      "utm.tif",
      ProjectedRaster(32, true, tx, rx, 60, [](double, double, GeoPoint p) { return Hills(p); }));
  const ElevationProfile fromGeographic = Extract({geographicPath}, tx, rx, 30);
  const ElevationProfile fromUtm = Extract({utmPath}, tx, rx, 30);
  ExpectGround(fromGeographic, Hills, 3);
  ExpectGround(fromUtm, Hills, 3);
  ASSERT_EQ(fromUtm.points.size(), fromGeographic.points.size());
  for (std::size_t i = 0; i < fromUtm.points.size(); ++i)
    EXPECT_NEAR(fromUtm.points[i].heightM, fromGeographic.points[i].heightM, 3) << i;
}

// Longitude taken past 180 where a raster runs over the antimeridian.
double Unwrapped(double lonDeg) {
  return lonDeg < 0 ? lonDeg + 360 : lonDeg;
}

double PacificPlane(GeoPoint p) {
  return 1000 + 2000 * (Unwrapped(p.lonDeg) - 179.5) + 1000 * (p.latDeg + 17);
}

RasterSpec PacificRaster(double westDeg, int columns) {
  RasterSpec spec;
  spec.columns = columns;
  spec.rows = 120;
  spec.geotransform = GeographicGrid(westDeg, -16, 1.0 / 120);
  spec.heightAt = [](double x, double y) { return PacificPlane({y, x}); };
  return spec;
}

const GeoPoint kFijiWest{-16.5, 179.8};
const GeoPoint kFijiEast{-16.2, -179.6};

TEST(Antimeridian, OneGeographicRasterAcrossIt) {
  RasterFolder folder;
  const std::string path = folder.Write("across.tif", PacificRaster(179.5, 120));
  ExpectGround(Extract({path}, kFijiWest, kFijiEast, 100), PacificPlane, 2e-3);
}

TEST(Antimeridian, TwoTilesMeetingOnIt) {
  RasterFolder folder;
  const std::string west = folder.Write("west.tif", PacificRaster(179, 120));
  const std::string east = folder.Write("east.tif", PacificRaster(-180, 120));
  ExpectGround(Extract({west, east}, kFijiWest, kFijiEast, 100), PacificPlane, 2e-3);
  ExpectGround(Extract({east, west}, kFijiWest, kFijiEast, 100), PacificPlane, 2e-3);
}

// A plane over a projected system's coordinates, exact under bilinear interpolation:
// rising 1 m a kilometre eastwards and 2 m northwards from (x0, y0).
struct GridPlane {
  double x0 = 0;
  double y0 = 0;
  double operator()(double x, double y) const { return 500 + 1e-3 * (x - x0) + 2e-3 * (y - y0); }
};

TEST(Antimeridian, UtmRasterAcrossIt) {
  RasterFolder folder;
  const auto [x0, y0] = ToGrid(kFijiWest, 60);
  const GridPlane grid{x0, y0};
  const auto plane = [&](double x, double y, GeoPoint) { return grid(x, y); };
  const std::string path =
      folder.Write("utm60.tif", ProjectedRaster(60, false, kFijiWest, kFijiEast, 100, plane));
  const Ground ground = [&](GeoPoint p) {
    const auto xy = ToGrid(p, 60);
    return grid(xy[0], xy[1]);
  };
  ExpectGround(Extract({path}, kFijiWest, kFijiEast, 100), ground, 2e-3);
}

TEST(Poles, PolarStereographicRasterOverThePole) {
  RasterFolder folder;
  const GeoPoint tx{89.7, 10};
  const GeoPoint rx{89.8, -170};   // the geodesic runs over the pole
  const GridPlane grid{2e6, 2e6};  // from the pole
  const auto plane = [&](double x, double y, GeoPoint) { return grid(x, y); };
  const std::string path = folder.Write(
      "ups.tif", ProjectedRaster(GeographicLib::UTMUPS::UPS, true, tx, rx, 100, plane));
  const Ground ground = [&](GeoPoint p) {
    const auto xy = ToGrid(p, GeographicLib::UTMUPS::UPS);
    return grid(xy[0], xy[1]);
  };
  ExpectGround(Extract({path}, tx, rx, 25), ground, 2e-3);
}

TEST(Poles, GeographicRasterNearThePoleAndAcrossTheAntimeridian) {
  RasterFolder folder;
  RasterSpec spec;
  spec.columns = 7200;
  spec.rows = 20;
  spec.geotransform = GeographicGrid(-180, 90, 0.05);
  spec.heightAt = [](double, double lat) { return 100 + 1000 * (lat - 89); };
  const std::string path = folder.Write("arctic.tif", spec);
  const Ground ground = [](GeoPoint p) { return 100 + 1000 * (p.latDeg - 89); };
  ExpectGround(Extract({path}, {89.7, 150}, {89.7, -120}, 25), ground, 2e-3);
}

// The path is as long as GeographicLib's Inverse says, and its points are evenly spaced,
// each to the millimetre, in the figures the profile keeps.
TEST(Geodesic, LengthAndSpacingToTheMillimetre) {
  RasterFolder folder;
  const std::string path = folder.Write("plane.tif", PlaneRaster(7, 1.0 / 120, 120));
  const GeoPoint tx{45.05, 7.02};
  const GeoPoint rx{45.93, 7.96};
  const ElevationProfile profile = Extract({path}, tx, rx, 37);
  EXPECT_NEAR(profile.points.back().distanceKm * 1000, Inverse(tx, rx), 1e-3);
  for (std::size_t i = 1; i < profile.points.size(); ++i) {
    const ProfilePoint& a = profile.points[i - 1];
    const ProfilePoint& b = profile.points[i];
    EXPECT_NEAR((b.distanceKm - a.distanceKm) * 1000, profile.spacingM, 1e-3) << i;
    EXPECT_NEAR(Inverse({a.latDeg, a.lonDeg}, {b.latDeg, b.lonDeg}), profile.spacingM, 1e-3) << i;
  }
}

// Without a step, the path is sampled at the finest raster's pixel size at its middle
// (here the pixel's east-west side), whichever order the rasters come in.
TEST(DefaultStep, IsTheFinestRastersPixelAtTheMiddle) {
  RasterFolder folder;
  const std::string coarse = folder.Write("coarse.tif", PlaneRaster(7, 1.0 / 120, 120));
  const std::string fine = folder.Write("fine.tif", PlaneRaster(7, 1.0 / 1200, 1200));
  const GeoPoint tx{45.2, 7.1};
  const GeoPoint rx{45.8, 7.9};
  const GeoPoint middle = GeodesicMiddle(tx, rx);
  const double pixelM = Inverse(middle, {middle.latDeg, middle.lonDeg + 1.0 / 1200});
  for (const auto& order : {std::vector{coarse, fine}, std::vector{fine, coarse}}) {
    const ElevationProfile profile = Extract(order, tx, rx, std::nullopt);
    EXPECT_LE(profile.spacingM, pixelM * 1.001);
    EXPECT_GE(profile.spacingM, pixelM * 0.99);
  }
}

struct Unusable {
  const char* what;
  std::function<std::string(const RasterFolder&)> make;
  ElevationFault fault;
  const char* says;
};

class UnusableRasters : public testing::TestWithParam<Unusable> {};

TEST_P(UnusableRasters, AreRefusedWithTheirNameAndWhy) {
  const Unusable& c = GetParam();
  RasterFolder folder;
  const std::string path = c.make(folder);
  try {
    ElevationRasters rasters({path});
    FAIL() << "opened";
  } catch (const ElevationError& error) {
    EXPECT_EQ(error.Fault(), c.fault);
    EXPECT_THAT(error.what(), testing::StartsWith(path + ": "));
    EXPECT_THAT(error.what(), testing::HasSubstr(c.says));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rasters, UnusableRasters,
    testing::Values(Unusable{"missing", [](const RasterFolder& f) { return f.PathOf("none.tif"); },
                             ElevationFault::kCannotOpen, "No such file or directory"},
                    Unusable{"not_a_raster",
                             [](const RasterFolder& f) {
                               const std::string path = f.PathOf("notes.txt");
                               std::FILE* file = std::fopen(path.c_str(), "w");
                               std::fputs("no pixels here\n", file);
                               std::fclose(file);
                               return path;
                             },
                             ElevationFault::kCannotOpen, "not recognized as"},
                    Unusable{"without_georeferencing",
                             [](const RasterFolder& f) {
                               RasterSpec spec = PlaneRaster(7, 1.0 / 120, 12);
                               spec.georeferenced = false;
                               return f.Write("plain.tif", spec);
                             },
                             ElevationFault::kCannotOpen, "no georeferencing"},
                    Unusable{"in_feet",
                             [](const RasterFolder& f) {
                               RasterSpec spec = PlaneRaster(7, 1.0 / 120, 12);
                               spec.unit = "ft";
                               return f.Write("feet.tif", spec);
                             },
                             ElevationFault::kNotMetres, "'ft', not metres"}),
    [](const auto& c) { return std::string(c.param.what); });

TEST(UnusableRasters, MetresSpelledOutAreTaken) {
  RasterFolder folder;
  RasterSpec spec = PlaneRaster(7, 1.0 / 120, 12);
  spec.unit = "metre";
  EXPECT_NO_THROW(ElevationRasters({folder.Write("metres.tif", spec)}));
}

}  // namespace
}  // namespace elevation
