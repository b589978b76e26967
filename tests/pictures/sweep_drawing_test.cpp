// The loss plot as a person reads it: a curve low where the loss is low, on a log axis
// where the sweep is logarithmic, gaps where a method gave nothing, the marks where an
// obstruction stops being effective, every method's curve apart in black and white, and
// the names and units written on it.

#include "pictures/sweep_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "pictures/picture_file.h"
#include "raster.h"

namespace {

using pictures::DrawSweep;
using pictures::LayOutSweep;
using pictures::SweepLayout;
using pictures::SweepPlot;
using pictures_test::Raster;
namespace style = pictures::sweep_style;

constexpr int kWidth = 1800, kHeight = 1120;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// 10 to 1000 MHz in 201 points, evenly on a log or a linear scale, with one curve of
/// loss(f) per name.
SweepPlot FrequencySweep(bool logX,
                         const std::vector<std::pair<std::string, double (*)(double)>>& curves) {
  SweepPlot plot;
  plot.quantityName = "Frequency";
  plot.unit = "MHz";
  plot.logX = logX;
  for (int i = 0; i <= 200; ++i) {
    plot.x.push_back(logX ? 10 * std::pow(100.0, i / 200.0) : 10 + 990 * i / 200.0);
  }
  for (const auto& [name, loss] : curves) {
    plot.curves.push_back({name, {}});
    for (double f : plot.x) plot.curves.back().lossDb.push_back(loss(f));
  }
  return plot;
}

/// Lowest at 130 MHz (between two markers of the curve), rising 20 dB a decade either side.
double VShape(double mhz) {
  return 100 + 20 * std::fabs(std::log10(mhz / 130));
}

Raster Render(const SweepPlot& plot) {
  return Raster(kWidth, kHeight,
                [&](cairo_t* cr, double w, double h) { DrawSweep(cr, w, h, plot); });
}

/// The mean row of the first curve's colour in column x inside the frame; NaN if none.
double CurveRow(const Raster& raster, const SweepLayout& l, int x) {
  std::vector<int> rows;
  for (int row : raster.RowsMatching(x, style::kCurves[0].colour, 0.1)) {
    if (row > l.frame.y && row < l.frame.Bottom()) rows.push_back(row);
  }
  if (rows.empty()) return kNaN;
  return std::accumulate(rows.begin(), rows.end(), 0.0) / static_cast<double>(rows.size());
}

TEST(SweepCurve, IsLowestWhereTheLossIsAndReadsBackTheFigures) {
  for (bool logX : {true, false}) {
    SCOPED_TRACE(logX ? "log axis" : "linear axis");
    const SweepPlot plot = FrequencySweep(logX, {{"screen", VShape}});
    const SweepLayout l = LayOutSweep(kWidth, kHeight, plot);
    const Raster raster = Render(plot);
    // 130 MHz lies at log(13)/log(100) of a 10-1000 MHz log axis, at 120/990 of a linear one.
    const double expectedColumn =
        l.frame.x + l.frame.width * (logX ? std::log10(13.0) / 2 : 120.0 / 990.0);
    int lowestColumn = -1;
    double lowestRow = -1;
    for (int x = static_cast<int>(l.frame.x) + 2; x < l.frame.Right() - 2; ++x) {
      const double row = CurveRow(raster, l, x);
      if (row > lowestRow) lowestRow = row, lowestColumn = x;
    }
    EXPECT_NEAR(lowestColumn, expectedColumn, 6);
    // Falling to 130 MHz, rising after it; the row at 20 MHz reads back its loss.
    auto rowAt = [&](double mhz) { return CurveRow(raster, l, static_cast<int>(l.X(mhz))); };
    EXPECT_GT(rowAt(50), rowAt(20));
    EXPECT_LT(rowAt(500), rowAt(200));
    const double dbPerRow = (l.yHiDb - l.yLoDb) / l.frame.height;
    EXPECT_NEAR(l.yLoDb + (l.frame.Bottom() - rowAt(20)) * dbPerRow, VShape(20), 0.5);
  }
}

TEST(SweepCurve, LeavesAGapWhereTheMethodGaveNoLoss) {
  SweepPlot plot = FrequencySweep(true, {{"vogler", VShape}});
  for (std::size_t i = 80; i < 120; ++i) plot.curves[0].lossDb[i] = kNaN;
  const SweepLayout l = LayOutSweep(kWidth, kHeight, plot);
  const Raster raster = Render(plot);
  EXPECT_TRUE(std::isnan(CurveRow(raster, l, static_cast<int>(l.X(plot.x[100])))));
  EXPECT_FALSE(std::isnan(CurveRow(raster, l, static_cast<int>(l.X(plot.x[70])))));
  EXPECT_FALSE(std::isnan(CurveRow(raster, l, static_cast<int>(l.X(plot.x[130])))));
}

TEST(SweepMark, StandsAtItsValueDownTheWholeFrame) {
  SweepPlot plot = FrequencySweep(true, {{"screen", VShape}});
  plot.marks.push_back({300, "2nd obstruction no longer effective"});
  const SweepLayout l = LayOutSweep(kWidth, kHeight, plot);
  const Raster raster = Render(plot);
  auto markShare = [&](double x) {
    int rows = 0, marked = 0;
    for (int y = static_cast<int>(l.frame.y) + 2; y < l.frame.Bottom() - 2; ++y, ++rows) {
      marked += raster.Matches(static_cast<int>(x), y, style::kMark.colour, 0.08);
    }
    return static_cast<double>(marked) / rows;
  };
  const double expected = l.frame.x + l.frame.width * std::log10(300.0 / 10) / 2;
  EXPECT_GT(markShare(expected), 0.4);  // dashed, and its label beside it
  EXPECT_LT(markShare(expected + 30), 0.05);
}

TEST(SweepInBlackAndWhite, KeepsEveryMethodsCurveApart) {
  // Six flat curves, one per method, far enough apart to be sampled alone.
  SweepPlot plot;
  plot.quantityName = "Frequency";
  plot.unit = "MHz";
  plot.x = {10, 1000};
  for (int i = 0; i < 6; ++i)
    plot.curves.push_back({"method " + std::to_string(i), {110.0 + 10 * i, 110.0 + 10 * i}});
  const SweepLayout l = LayOutSweep(kWidth, kHeight, plot);
  const Raster raster = Render(plot);
  // Sampled over the middle third, clear of the legend in a corner.
  const double from = l.frame.x + l.frame.width / 3, to = l.frame.x + 2 * l.frame.width / 3;
  std::vector<pictures_test::InkPattern> patterns;
  for (int i = 0; i < 6; ++i) {
    const double y = l.Y(110.0 + 10 * i);
    patterns.push_back(pictures_test::InkAlong(
        raster, from, to, [&](double) { return y; }, 0.75));
  }
  auto apart = [](const pictures_test::InkPattern& a, const pictures_test::InkPattern& b) {
    auto ratio = [](double p, double q) { return std::max(p, q) / std::max(std::min(p, q), 1.0); };
    return std::fabs(a.inkFraction - b.inkFraction) > 0.1 ||
           ratio(a.LongestRun(), b.LongestRun()) > 1.5 ||
           ratio(a.ShortestRun(), b.ShortestRun()) > 1.8 ||
           std::fabs(a.ShortShare() - b.ShortShare()) > 0.1;
  };
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      EXPECT_TRUE(apart(patterns[i], patterns[j]))
          << "curves " << i << " and " << j << ": ink " << patterns[i].inkFraction << " / "
          << patterns[j].inkFraction << ", runs " << patterns[i].ShortestRun() << "-"
          << patterns[i].LongestRun() << " / " << patterns[j].ShortestRun() << "-"
          << patterns[j].LongestRun();
    }
  }
}

TEST(SweepText, NamesTheAxesTheMethodsAndTheMarks) {
  pictures_test::ScratchDir dir;
  const auto pdf = dir / "sweep.pdf";
  SweepPlot plot = FrequencySweep(true, {{"screen", VShape}, {"ep-exact", VShape}});
  plot.marks.push_back({300, "2nd obstruction no longer effective"});
  ASSERT_EQ(
      pictures::WritePicture(pdf.string(), 900, 560,
                             [&](cairo_t* cr, double w, double h) { DrawSweep(cr, w, h, plot); }),
      pictures::PictureStatus::kWritten);
  const std::string text = pictures_test::PdfText(pdf);
  for (const char* expected :
       {"Total loss against frequency", "Frequency (MHz), logarithmic scale", "Total loss (dB)",
        "screen", "ep-exact", "10", "100", "1000", "2nd obstruction no longer effective"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
  }
}

TEST(SweepAtTheEdges, AlwaysGivesAPicture) {
  struct Case {
    const char* name;
    SweepPlot plot;
    bool drawable;
  };
  auto sweep = [](std::vector<double> x, std::vector<double> loss, bool logX) {
    SweepPlot plot;
    plot.quantityName = "2nd height";
    plot.unit = "m";
    plot.x = std::move(x);
    plot.logX = logX;
    plot.curves.push_back({"screen", std::move(loss)});
    plot.marks.push_back({kNaN, "nowhere"});
    return plot;
  };
  const Case cases[] = {
      {"no points", sweep({}, {}, false), false},
      {"nothing positive on a log axis", sweep({-1, 0}, {1, 2}, true), false},
      {"one point", sweep({5}, {20}, false), true},
      {"every loss missing", sweep({1, 2, 3}, {kNaN, kNaN, kNaN}, false), true},
      {"fewer losses than points", sweep({1, 2, 3}, {4}, false), true},
      {"a flat curve", sweep({1, 2, 3}, {7, 7, 7}, false), true},
      {"losses spanning more than a double", sweep({1, 2}, {-1e308, 1e308}, false), false},
      {"infinite x", sweep({1, std::numeric_limits<double>::infinity()}, {1, 2}, false), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayOutSweep(900, 560, c.plot).drawable, c.drawable);
    const Raster raster(900, 560,
                        [&](cairo_t* cr, double w, double h) { DrawSweep(cr, w, h, c.plot); });
    EXPECT_GT(raster.DarkPixels(), 200) << "a blank picture";
  }
}

}  // namespace
