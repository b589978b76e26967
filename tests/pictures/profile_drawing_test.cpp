// The path profile as a person checks it: each top above or below its construction line
// as its margin says, the elements still apart in a black-and-white print, the figures
// written on it, and a picture (never a failure) for any figures.

#include "pictures/profile_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pictures/picture_file.h"
#include "raster.h"

namespace {

using pictures::DrawProfile;
using pictures::LayOutProfile;
using pictures::ProfileFigures;
using pictures::ProfileLayout;
using pictures_test::Raster;
namespace style = pictures::profile_style;

// Twice the reference size, so that one point of a dash pattern is two pixels.
constexpr int kWidth = 1800, kHeight = 1120;

/// A path from its spans and heights, with the margins worked out here from the
/// construction: top 1 against the line Tx to top 2, top 2 against the line top 1 to Rx.
ProfileFigures PathOf(double s1, double s2, double s3, double h1, double h2) {
  ProfileFigures f;
  f.span1Km = s1, f.span2Km = s2, f.span3Km = s3;
  f.h1Metres = h1, f.h2Metres = h2;
  f.margin1Metres = h1 - h2 * s1 / (s1 + s2);
  f.margin2Metres = h2 - h1 * s3 / (s2 + s3);
  return f;
}

/// The worked example: 10, 5, 10 km, 200 and 150 m, 100 MHz, with its figures.
ProfileFigures WorkedExample() {
  ProfileFigures f = PathOf(9.998, 4.99975, 9.99887, 200, 150);
  f.wavelengthMetres = 299792458 / 100e6;
  f.slant1Km = 10, f.slant2Km = 5, f.slant3Km = 10;
  f.edge1 = {16.3, 1.7};
  f.edge2 = {8.1, 0.3};
  f.basicLossDb = 100.4, f.totalLossDb = 124.8, f.overallLossDb = 124.8;
  f.methodName = "screen";
  f.frequencyMhz = 100;
  return f;
}

Raster Render(const ProfileFigures& f) {
  return Raster(kWidth, kHeight,
                [&](cairo_t* cr, double w, double h) { DrawProfile(cr, w, h, f); });
}

/// The topmost row of column x painted by a top (its fill or dark outline), searched from
/// `fromRow` down, below the label boxes whose text is as dark as the outline.
int ApexRow(const Raster& raster, int x, int fromRow) {
  for (int y = std::max(fromRow, 0); y < raster.Height(); ++y) {
    if (raster.Matches(x, y, style::kTopFill, 0.05) ||
        raster.Matches(x, y, style::kTopOutline.colour, 0.1)) {
      return y;
    }
  }
  return -1;
}

/// The row of the construction line at column x, fitted through its dashes inside the
/// frame in the columns from x + from to x + to (one side of the top, away from the
/// margin's dimension; the legend's sample of the line is outside the frame).
double ConstructionRowAt(const Raster& raster, const ProfileLayout& layout, int x, int from,
                         int to) {
  std::vector<std::pair<int, int>> points;
  for (int column = x + from; column <= x + to; ++column) {
    for (int row : raster.RowsMatching(column, style::kConstruction.colour, 0.12)) {
      if (row > layout.frame.y && row < layout.frame.Bottom()) points.emplace_back(column, row);
    }
  }
  return pictures_test::FitRowAt(points, x);
}

struct TopsCase {
  const char* name;
  double s1, s2, s3, h1, h2;
};

void PrintTo(const TopsCase& c, std::ostream* out) {
  *out << c.name;
}

class TopsAgainstTheirLines : public testing::TestWithParam<TopsCase> {};

TEST_P(TopsAgainstTheirLines, StandAboveOrBelowAsTheirMarginsSay) {
  const TopsCase& c = GetParam();
  const ProfileFigures f = PathOf(c.s1, c.s2, c.s3, c.h1, c.h2);
  const ProfileLayout layout = LayOutProfile(kWidth, kHeight, f);
  ASSERT_TRUE(layout.drawable);
  const Raster raster = Render(f);

  const struct {
    double km, margin;
    int from, to;  // columns searched for the line: left of top 1, right of top 2's margin
  } tops[] = {{c.s1, f.margin1Metres, -60, -4}, {c.s1 + c.s2, f.margin2Metres, 24, 80}};
  for (const auto& top : tops) {
    SCOPED_TRACE(top.km);
    const int x = static_cast<int>(std::floor(layout.X(top.km)));
    // The label boxes end at least 16 pt (32 px) over the highest top.
    const int apex = ApexRow(raster, x, static_cast<int>(layout.Y(std::max(c.h1, c.h2))) - 24);
    const double line = ConstructionRowAt(raster, layout, x, top.from, top.to);
    ASSERT_GE(apex, 0);
    ASSERT_FALSE(std::isnan(line));
    // Rows grow downwards: a top above its line has the smaller row.
    EXPECT_EQ(top.margin > 0, apex < line) << "apex row " << apex << ", line row " << line;
    EXPECT_NEAR(line - apex, top.margin * layout.pointsPerMetre, 4.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TopsAgainstTheirLines,
                         testing::Values(TopsCase{"BothEffective", 10, 5, 10, 200, 150},
                                         TopsCase{"SecondUnderItsLine", 10, 5, 10, 200, 100},
                                         TopsCase{"FirstUnderItsLine", 10, 5, 10, 60, 200},
                                         TopsCase{"FirstBelowTheTxRxLine", 4, 8, 12, -40, 90},
                                         TopsCase{"CloseTopsOnALongPath", 30, 1.5, 20, 120, 110}),
                         [](const testing::TestParamInfo<TopsCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

TEST(ProfileInBlackAndWhite, KeepsEveryLineAndFillApart) {
  ProfileFigures f = WorkedExample();
  f.kFactor = 4.0 / 3;
  const ProfileLayout l = LayOutProfile(kWidth, kHeight, f);
  const Raster raster = Render(f);
  const double totalKm = f.span1Km + f.span2Km + f.span3Km;
  const double top2Km = f.span1Km + f.span2Km;
  const double from = l.X(0.1 * totalKm), to = l.X(0.35 * totalKm);
  auto metresAt = [&](double x) { return (x - l.txX) / l.pointsPerKm; };
  // Lines print darker than 0.65 grey, every fill lighter.
  constexpr double kInk = 0.65;

  const auto lineOfSight = pictures_test::InkAlong(
      raster, from, to, [&](double) { return l.Y(0); }, kInk);
  const auto construction = pictures_test::InkAlong(
      raster, from, to, [&](double x) { return l.Y(f.h2Metres * metresAt(x) / top2Km); }, kInk);
  const auto zone = pictures_test::InkAlong(
      raster, from, to,
      [&](double x) {
        const double km = metresAt(x);
        return l.Y(std::sqrt(f.wavelengthMetres * km * (totalKm - km) / totalKm * 1000));
      },
      kInk);
  const auto bulge = pictures_test::InkAlong(
      raster, from, to,
      [&](double x) {
        const double km = metresAt(x);
        return l.Y(l.groundMetres + 1000 * km * (totalKm - km) / (2 * *f.kFactor * 6371));
      },
      kInk);

  // The Tx-Rx line is solid; the construction lines long dashes; the Fresnel zone dots;
  // the Earth's bulge dashes and dots.
  EXPECT_GT(lineOfSight.inkFraction, 0.98);
  EXPECT_LT(construction.inkFraction, 0.85);
  EXPECT_GE(construction.ShortestRun(), 10);
  EXPECT_LT(zone.inkFraction, 0.75);
  EXPECT_GE(zone.inkRuns.size(), 20u);
  EXPECT_LE(zone.LongestRun(), 7);
  EXPECT_GE(bulge.LongestRun(), 14);
  EXPECT_LE(bulge.ShortestRun(), 7);
  EXPECT_GT(bulge.ShortShare(), 0.3);

  // The fills print as four greys at least 0.07 apart: the page, the zone, the ground and
  // the tops.
  const int x = static_cast<int>(l.X(0.3 * totalKm));
  const double zoneRadius = std::sqrt(f.wavelengthMetres * 0.3 * 0.7 * totalKm * 1000);
  const double greys[] = {
      raster.MedianGrey(static_cast<int>(l.frame.x) + 40, static_cast<int>(l.frame.y) + 20, 3),
      raster.MedianGrey(x, static_cast<int>(l.Y(-zoneRadius / 2)), 3),
      raster.MedianGrey(x, static_cast<int>(l.Y(l.groundMetres)) + 12, 3),
      raster.MedianGrey(static_cast<int>(l.X(f.span1Km)), static_cast<int>(l.Y(0)) + 60, 1)};
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j)
      EXPECT_GT(std::fabs(greys[i] - greys[j]), 0.07) << i << " " << j;
  }
}

TEST(ProfileText, CarriesTheFiguresOfThePath) {
  pictures_test::ScratchDir dir;
  const auto pdf = dir / "profile.pdf";
  const ProfileFigures f = WorkedExample();
  ASSERT_EQ(
      pictures::WritePicture(pdf.string(), 900, 560,
                             [&](cairo_t* cr, double w, double h) { DrawProfile(cr, w, h, f); }),
      pictures::PictureStatus::kWritten);
  const std::string text = pictures_test::PdfText(pdf);
  for (const char* expected : {"Path profile",
                               "method screen, 100.00 MHz",
                               "Vertical scale exaggerated \u00d7",
                               "Tx",
                               "Rx",
                               "1st obstruction",
                               "height 200.0 m",
                               "margin 100.0 m",
                               "16.3 dB through 1.7\u00b0",
                               "2nd obstruction",
                               "height 150.0 m",
                               "margin 16.7 m",
                               "8.1 dB through 0.3\u00b0",
                               "D1 10.000 km",
                               "D2 5.000 km",
                               "D3 10.000 km",
                               "Basic path loss",
                               "100.4 dB",
                               "Total loss between antennas",
                               "124.8 dB",
                               "Overall loss Tx output to Rx input",
                               "1st Fresnel zone",
                               "construction lines"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
  }
  // No bulge is drawn or named on a flat Earth.
  EXPECT_EQ(text.find("bulge"), std::string::npos);
}

TEST(ProfileFiguresAtTheEdges, AlwaysGiveAPicture) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    ProfileFigures figures;
    bool drawable;
  };
  auto with = [](ProfileFigures f, auto change) {
    change(f);
    return f;
  };
  const ProfileFigures base = WorkedExample();
  const Case cases[] = {
      {"no span", PathOf(0, 0, 0, 200, 150), false},
      {"negative span", PathOf(10, -5, 10, 200, 150), false},
      {"NaN height", PathOf(10, 5, 10, kNaN, 150), false},
      {"infinite span", PathOf(kInf, 5, 10, 200, 150), false},
      {"zero k", with(base, [](ProfileFigures& f) { f.kFactor = 0; }), false},
      {"metre-long legs", PathOf(0.001, 0.001, 0.001, 0.0001, 0.9), true},
      {"tops near the largest double", PathOf(1e300, 1e300, 1e300, 9e302, 1e302), true},
      {"top far below", PathOf(10, 5, 10, -9999, 150), true},
      {"huge Fresnel zone", with(base, [](ProfileFigures& f) { f.wavelengthMetres = 3e6; }), true},
      {"tiny k", with(base, [](ProfileFigures& f) { f.kFactor = 1e-3; }), true},
      {"no labels", PathOf(10, 5, 10, 200, 150), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayOutProfile(900, 560, c.figures).drawable, c.drawable);
    // Raster throws when the drawing leaves Cairo in an error state.
    const Raster raster(900, 560,
                        [&](cairo_t* cr, double w, double h) { DrawProfile(cr, w, h, c.figures); });
    EXPECT_GT(raster.DarkPixels(), 200) << "a blank picture";
  }
}

}  // namespace
