#pragma once

// Pictures rendered into memory for the tests, and what a person would look at in them:
// the colour of a pixel, its grey in a black-and-white print, and the pattern of ink
// along a line.

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pictures/picture_style.h"

namespace pictures_test {

using pictures::Rgb;

class Raster {
 public:
  /// Renders `draw` on a width x height image, one pixel a point.
  Raster(int width, int height, const std::function<void(cairo_t*, double, double)>& draw);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  /// The grey of a black-and-white print, 0 black to 1 white (as pictures::GreyOf).
  double Grey(int x, int y) const { return pictures::GreyOf(At(x, y)); }
  /// The median grey of the square of side 2 * radius + 1 around (x, y).
  double MedianGrey(int x, int y, int radius) const;
  bool Matches(int x, int y, Rgb colour, double tolerance) const;

  /// How many pixels print darker than mid-grey: none on a blank picture.
  int DarkPixels() const;

  /// The rows of column x whose pixel matches `colour`.
  std::vector<int> RowsMatching(int x, Rgb colour, double tolerance) const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

/// Ink along a curve, sampled every half pixel: at each sample, whether a pixel of grey
/// below `threshold` lies within one pixel above or below. Runs are in pixels along x.
struct InkPattern {
  double inkFraction = 0;
  std::vector<double> inkRuns;  ///< lengths of the runs of ink, the ends cut off
  double LongestRun() const;
  double ShortestRun() const;
  /// The share of runs shorter than half the longest.
  double ShortShare() const;
};
InkPattern InkAlong(const Raster& raster, double x0, double x1,
                    const std::function<double(double)>& yOf, double threshold);

/// The fitted row at column x of the points (column, row) given.
double FitRowAt(const std::vector<std::pair<int, int>>& points, double x);

/// A directory of its own under the system's temporary one, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// The bytes of a file, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The text of a PDF as pdftotext reads it.
std::string PdfText(const std::filesystem::path& pdf);

}  // namespace pictures_test
