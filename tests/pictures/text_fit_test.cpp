// Every text of a picture fits its place at any magnitude: rendered at the extremes the
// calculator's bounds let through (1e300 everywhere, a million km over a curved Earth,
// a millimetre path, the largest doubles), at the reference size and smaller, no two
// texts overlap and every one lies on the picture. A terrain profile the same, from a
// few metres to a million km, with its labels crowded onto one point.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/profile_drawing.h"
#include "pictures/sweep_drawing.h"
#include "pictures/terrain_drawing.h"
#include "raster.h"

namespace {

using pictures::ProfileFigures;
using pictures::SweepPlot;
using pictures::TextBox;

/// The texts drawn on a width x height picture.
std::vector<TextBox> TextsOf(int width, int height,
                             const std::function<void(cairo_t*, double, double)>& draw) {
  std::vector<TextBox> boxes;
  pictures_test::Raster(width, height, [&](cairo_t* cr, double w, double h) {
    pictures::CollectTextBoxes(cr, &boxes);
    draw(cr, w, h);
    pictures::CollectTextBoxes(cr, nullptr);
  });
  return boxes;
}

bool Overlap(const pictures::Rect& a, const pictures::Rect& b) {
  // Boxes that touch, as the lines of a label do, do not overlap.
  constexpr double kTouch = 0.5;
  return a.x + kTouch < b.Right() && b.x + kTouch < a.Right() && a.y + kTouch < b.Bottom() &&
         b.y + kTouch < a.Bottom();
}

std::string Describe(const TextBox& t) {
  return "\"" + t.text + "\" at " + std::to_string(t.box.x) + ", " + std::to_string(t.box.y) +
         " size " + std::to_string(t.box.width) + " x " + std::to_string(t.box.height);
}

/// No two texts overlap, and each lies on the width x height picture.
void ExpectTextsFit(const std::vector<TextBox>& texts, int width, int height,
                    const std::string& what) {
  ASSERT_FALSE(texts.empty()) << what;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const pictures::Rect& b = texts[i].box;
    EXPECT_TRUE(b.x >= -0.5 && b.y >= -0.5 && b.Right() <= width + 0.5 &&
                b.Bottom() <= height + 0.5)
        << what << ": off the picture: " << Describe(texts[i]);
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(Overlap(b, texts[j].box))
          << what << ": " << Describe(texts[i]) << " overlaps " << Describe(texts[j]);
    }
  }
}

/// A path whose every figure is of the size `size` (spans in km, heights in m), the
/// margins and losses worked out as the engine would roughly give them.
ProfileFigures PathOfSize(double span, double height, double frequencyMhz) {
  ProfileFigures f;
  f.span1Km = f.span2Km = f.span3Km = span;
  f.slant1Km = f.slant2Km = f.slant3Km = span;
  f.h1Metres = f.h2Metres = height;
  f.margin1Metres = f.margin2Metres = height / 2;
  f.wavelengthMetres = 299792458 / (frequencyMhz * 1e6);
  f.edge1 = {5958.2, 0.1};
  f.edge2 = {-1.4, 89.5};
  f.basicLossDb = 12042.1, f.totalLossDb = 23958.6, f.overallLossDb = -23958.6;
  f.methodName = "p526";
  f.frequencyMhz = frequencyMhz;
  return f;
}

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{900, 560}, {1800, 1120}, {450, 280}, {1600, 400}};

TEST(Profile, WritesEveryTextApartAndOnThePictureAtAnyMagnitude) {
  std::vector<std::pair<std::string, ProfileFigures>> cases = {
      {"1e300 everywhere", PathOfSize(1e300, 1e300, 1e300)},
      {"tops 1e300 below the line", PathOfSize(1e300, -1e300, 1e300)},
      {"a millimetre path", PathOfSize(1e-6, 1e-4, 0.01)},
      {"the largest doubles", PathOfSize(DBL_MAX / 4, DBL_MAX / 2, DBL_MAX)},
  };
  ProfileFigures curved = PathOfSize(1e6, 1.1775036e11, 100);
  curved.kFactor = 1.333;
  cases.push_back({"a million km with k = 1.333", curved});
  ProfileFigures lopsided = PathOfSize(1e300, 3e299, 1e-300);
  lopsided.span2Km = 1e-300;
  lopsided.h2Metres = -7e299;
  lopsided.kFactor = 1e300;
  cases.push_back({"close tops, one high, one low, k = 1e300", lopsided});
  for (const auto& entry : cases) {
    const std::string& what = entry.first;
    const ProfileFigures& figures = entry.second;
    for (const Size& size : kSizes) {
      ExpectTextsFit(
          TextsOf(
              size.width, size.height,
              [&](cairo_t* cr, double w, double h) { pictures::DrawProfile(cr, w, h, figures); }),
          size.width, size.height,
          what + " on " + std::to_string(size.width) + " x " + std::to_string(size.height));
    }
  }
}

/// n points from `from` to `to` (evenly, or evenly on a log scale), each method's loss
/// `loss` plus its index, and marks at the given fractions of the way.
SweepPlot SweepOf(double from, double to, bool logX, double loss,
                  const std::vector<double>& markAt = {}) {
  SweepPlot plot;
  plot.quantityName = "1st height";
  plot.unit = std::string(1, 'm');  // not from "m": g++ 12 warns falsely of an overlapping copy
  plot.logX = logX;
  const int n = 200;
  for (int i = 0; i < n; ++i) {
    const double t = i / (n - 1.0);
    plot.x.push_back(logX ? from * std::pow(to / from, t) : from + (to - from) * t);
  }
  const char* names[] = {"screen", "ep-exact", "ep-lc", "deygout", "p526", "vogler"};
  for (int m = 0; m < 6; ++m) {
    plot.curves.push_back({names[m], std::vector<double>(plot.x.size(), loss + m)});
  }
  for (double t : markAt) {
    const double x = logX ? from * std::pow(to / from, t) : from + (to - from) * t;
    plot.marks.push_back({x, "2nd obstruction no longer effective"});
    plot.marks.push_back({x, "p526: similar and predominant forms mixed"});
  }
  plot.subtitle =
      "D1 1e+300 km, D2 1e+300 km, D3 1e+300 km, H2 -1.79769e+308 m, 1.79769e+308 MHz, "
      "k 1e+300";
  return plot;
}

TEST(Sweep, WritesEveryTextApartAndOnThePictureAtAnyMagnitude) {
  const std::vector<std::pair<std::string, SweepPlot>> cases = {
      {"1e300 to 1.0001e300", SweepOf(1e300, 1.0001e300, false, 23958.6, {0.5, 0.51})},
      {"1e-300 to 1e300 on a log scale", SweepOf(1e-300, 1e300, true, 1e5, {0.2, 0.21, 0.22})},
      {"-1e300 to 1e300", SweepOf(-1e300, 1e300, false, -3e7, {0.0, 1.0})},
      {"a loss of 1e300 dB", SweepOf(1, 2, false, 1e300)},
      {"a range of 1e-12", SweepOf(1, 1 + 1e-12, false, 100.000000001, {0.3})},
      {"-1e308 to 1e308", SweepOf(-1e308, 1e308, false, 100)},
  };
  for (const auto& entry : cases) {
    const std::string& what = entry.first;
    const SweepPlot& plot = entry.second;
    for (const Size& size : kSizes) {
      ExpectTextsFit(
          TextsOf(size.width, size.height,
                  [&](cairo_t* cr, double w, double h) { pictures::DrawSweep(cr, w, h, plot); }),
          size.width, size.height,
          what + " on " + std::to_string(size.width) + " x " + std::to_string(size.height));
    }
  }
}

/// A profile of `points` of `lengthKm` with one peak of `peakMetres` in the middle over
/// ground at `groundMetres`; the Bullington point, both edges and every label there.
pictures::TerrainPicture PeakOf(double lengthKm, double groundMetres, double peakMetres) {
  pictures::TerrainPicture p;
  const int n = 101;
  for (int i = 0; i < n; ++i) {
    p.distanceKm.push_back(lengthKm * i / (n - 1));
    p.groundMetres.push_back(i == n / 2 ? peakMetres : groundMetres);
  }
  p.txTopMetres = p.rxTopMetres = groundMetres + 10;
  p.wavelengthMetres = 0.3;
  p.bullingtonKm = lengthKm / 2;
  p.bullingtonMetres = peakMetres + lengthKm * lengthKm / 4 / (2 * 8495);
  p.edges = {{lengthKm / 2, p.bullingtonMetres, "main edge, v = 2403064.80"},
             {lengthKm / 2, p.bullingtonMetres, "second edge, v = 1.25"}};
  p.title = "a profile: 1000000.00 km at 1000.0 MHz, effective Earth radius 8495 km (k = 1.333)";
  p.legend = {
      "Bullington 20150.54 dB, smooth-Earth Bullington 20150.54 dB, spherical Earth "
      "913542.86 dB",
      "delta-bullington: diffraction 913542.86 dB, total 913755.31 dB"};
  return p;
}

TEST(Terrain, WritesEveryTextApartAndOnThePictureAtAnyMagnitude) {
  const std::vector<std::pair<std::string, pictures::TerrainPicture>> cases = {
      {"a million km, heights of millions of metres", PeakOf(1e6, -3e6, 1e6)},
      {"four metres", PeakOf(0.004, 100, 150)},
      {"50 km of sea", PeakOf(50, 0, 0)},
      {"a deep valley far below sea level", PeakOf(20, -1e7, -9.99e6)},
  };
  for (const auto& entry : cases) {
    for (const Size& size : {Size{1000, 620}, Size{2000, 1240}}) {
      ExpectTextsFit(
          TextsOf(size.width, size.height,
                  [&](cairo_t* cr, double w, double h) {
                    pictures::DrawTerrain(cr, w, h, entry.second);
                  }),
          size.width, size.height,
          entry.first + " on " + std::to_string(size.width) + " x " + std::to_string(size.height));
    }
  }
}

}  // namespace
