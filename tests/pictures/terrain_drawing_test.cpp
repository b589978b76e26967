// The terrain picture as a person checks it: the ground filled up to each top and not
// above, the line of sight straight between the masts, the Bullington point where its
// figures say, the edges marked, and the losses written on it.

#include "pictures/terrain_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "methods/path_helpers.h"
#include "pictures/picture_file.h"
#include "pictures/profile_drawing.h"
#include "raster.h"

namespace {

using pictures::TerrainPicture;
using pictures_test::Raster;
namespace style = pictures::profile_style;

constexpr int kWidth = 1000, kHeight = 620;

// 20 km of ground at 50 m with one peak of 150 m at 8 km, masts of 10 m, 4/3 Earth.
TerrainPicture OnePeak() {
  TerrainPicture p;
  for (int i = 0; i <= 200; ++i) {
    p.distanceKm.push_back(i * 0.1);
    p.groundMetres.push_back(i == 80 ? 150 : 50);
  }
  p.txTopMetres = 60;
  p.rxTopMetres = 60;
  p.kFactor = 4.0 / 3;
  p.wavelengthMetres = 299792458 / 900e6;
  // The rays from both masts over the peak meet at the peak itself.
  p.bullingtonKm = 8;
  p.bullingtonMetres = 150 + methods::EarthBulgeMetres(8, 12, p.kFactor);
  p.edges.push_back({8, p.bullingtonMetres, "main edge, v = 4.20"});
  p.title = "one peak: 20.00 km at 900.0 MHz";
  p.legend = {"delta-bullington: diffraction 30.00 dB, total 147.50 dB"};
  return p;
}

Raster Render(const TerrainPicture& p) {
  return Raster(kWidth, kHeight,
                [&](cairo_t* cr, double w, double h) { pictures::DrawTerrain(cr, w, h, p); });
}

TEST(TerrainPicture, FillsTheGroundOverTheCurvedEarthUpToEachTop) {
  const TerrainPicture p = OnePeak();
  const Raster raster = Render(p);
  const pictures::TerrainLayout l = pictures::LayOutTerrain(kWidth, kHeight, p);
  // At 15 km the ground (50 m raised by the bulge) is filled below and not above.
  const double bulge15 = methods::EarthBulgeMetres(15, 5, p.kFactor);
  const int x15 = static_cast<int>(std::lround(l.X(15)));
  EXPECT_TRUE(
      raster.Matches(x15, static_cast<int>(l.Y(50 + bulge15) + 4), style::kGroundFill, 0.05));
  EXPECT_FALSE(
      raster.Matches(x15, static_cast<int>(l.Y(50 + bulge15) - 4), style::kGroundFill, 0.05));
  // The bulge raises the middle of the path: at 10 km the ground's edge stands higher
  // than at 1 km by the difference of the bulges, to within a pixel.
  const auto groundTop = [&](double km) {
    const int x = static_cast<int>(std::lround(l.X(km)));
    for (int y = 0; y < kHeight; ++y)
      if (raster.Matches(x, y, style::kGroundFill, 0.05)) return y;
    return -1;
  };
  const double rise =
      methods::EarthBulgeMetres(12, 8, p.kFactor) - methods::EarthBulgeMetres(1.5, 18.5, p.kFactor);
  EXPECT_NEAR(groundTop(1.5) - groundTop(12), rise * l.pointsPerMetre, 2.5);
}

TEST(TerrainPicture, DrawsTheLineOfSightStraightAndTheBullingtonRaysOverThePeak) {
  const TerrainPicture p = OnePeak();
  const Raster raster = Render(p);
  const pictures::TerrainLayout l = pictures::LayOutTerrain(kWidth, kHeight, p);
  // The line of sight at 60 m, over the flat ground at 14 km.
  const int x = static_cast<int>(std::lround(l.X(14)));
  EXPECT_FALSE(raster.RowsMatching(x, style::kLineOfSight.colour, 0.12).empty());
  const std::vector<int> rows = raster.RowsMatching(x, style::kLineOfSight.colour, 0.12);
  EXPECT_NEAR(rows.front(), l.Y(60), 2.5);
  // The rays: halfway from the transmitter to the peak, halfway up.
  const int xr = static_cast<int>(std::lround(l.X(4)));
  const std::vector<int> ray = raster.RowsMatching(xr, style::kConstruction.colour, 0.15);
  ASSERT_FALSE(ray.empty());
  EXPECT_NEAR(ray.front(), l.Y((60 + p.bullingtonMetres) / 2), 3);
}

TEST(TerrainPicture, CarriesTheTitleTheEdgesAndTheLosses) {
  pictures_test::ScratchDir dir;
  const auto pdf = dir / "terrain.pdf";
  const TerrainPicture p = OnePeak();
  ASSERT_EQ(pictures::WritePicture(
                pdf.string(), kWidth, kHeight,
                [&](cairo_t* cr, double w, double h) { pictures::DrawTerrain(cr, w, h, p); }),
            pictures::PictureStatus::kWritten);
  const std::string text = pictures_test::PdfText(pdf);
  for (const char* expected :
       {"one peak: 20.00 km at 900.0 MHz", "main edge, v = 4.20", "Bullington point",
        "sea level on the curved Earth", "delta-bullington: diffraction 30.00 dB, total 147.50 dB",
        "distance from the transmitter, km"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(TerrainPicture, OfAPathWithoutLengthIsABlankPicture) {
  TerrainPicture p;
  p.distanceKm = {0};
  p.groundMetres = {0};
  EXPECT_EQ(Render(p).DarkPixels(), 0);
}

}  // namespace
