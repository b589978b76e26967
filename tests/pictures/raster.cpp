#include "raster.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace pictures_test {
namespace {

// Cairo and fontconfig keep their font caches to the end of the process. They are handed
// back once the tests are done, so that the leak checker of the sanitizer build sees only
// what the pictures themselves allocate.
class FontCacheRelease : public testing::Environment {
 public:
  void TearDown() override {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
[[maybe_unused]] testing::Environment* const kFontCacheRelease =
    testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace

Raster::Raster(int width, int height, const std::function<void(cairo_t*, double, double)>& draw)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr, width, height);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error(std::string("drawing left Cairo in error: ") +
                             cairo_status_to_string(status));
  }
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      std::copy_n(data + y * stride + 4 * x, 4, reinterpret_cast<unsigned char*>(&word));
      pixels_[static_cast<std::size_t>(y) * width + x] = {
          ((word >> 16) & 0xff) / 255.0, ((word >> 8) & 0xff) / 255.0, (word & 0xff) / 255.0};
    }
  }
  cairo_surface_destroy(surface);
}

Rgb Raster::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {1, 1, 1};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

double Raster::MedianGrey(int x, int y, int radius) const {
  std::vector<double> greys;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) greys.push_back(Grey(x + dx, y + dy));
  }
  std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
  return greys[greys.size() / 2];
}

bool Raster::Matches(int x, int y, Rgb colour, double tolerance) const {
  const Rgb p = At(x, y);
  return std::fabs(p.red - colour.red) <= tolerance &&
         std::fabs(p.green - colour.green) <= tolerance &&
         std::fabs(p.blue - colour.blue) <= tolerance;
}

int Raster::DarkPixels() const {
  return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(),
                                        [](Rgb p) { return pictures::GreyOf(p) < 0.5; }));
}

std::vector<int> Raster::RowsMatching(int x, Rgb colour, double tolerance) const {
  std::vector<int> rows;
  for (int y = 0; y < height_; ++y) {
    if (Matches(x, y, colour, tolerance)) rows.push_back(y);
  }
  return rows;
}

double InkPattern::LongestRun() const {
  return inkRuns.empty() ? 0 : *std::max_element(inkRuns.begin(), inkRuns.end());
}

double InkPattern::ShortestRun() const {
  return inkRuns.empty() ? 0 : *std::min_element(inkRuns.begin(), inkRuns.end());
}

double InkPattern::ShortShare() const {
  if (inkRuns.empty()) return 0;
  const double half = LongestRun() / 2;
  return static_cast<double>(std::count_if(inkRuns.begin(), inkRuns.end(),
                                           [&](double run) { return run < half; })) /
         static_cast<double>(inkRuns.size());
}

InkPattern InkAlong(const Raster& raster, double x0, double x1,
                    const std::function<double(double)>& yOf, double threshold) {
  constexpr double kStep = 0.5;
  InkPattern pattern;
  std::vector<bool> ink;
  for (double x = x0; x <= x1; x += kStep) {
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(yOf(x)));
    bool any = false;
    for (int dy = -1; dy <= 1; ++dy) any = any || raster.Grey(column, row + dy) < threshold;
    ink.push_back(any);
  }
  if (ink.empty()) return pattern;
  pattern.inkFraction = static_cast<double>(std::count(ink.begin(), ink.end(), true)) /
                        static_cast<double>(ink.size());
  // Runs that touch either end are cut by the sampling, not by the pattern: left out,
  // unless the whole stretch is one run.
  std::size_t i = 0;
  while (i < ink.size()) {
    std::size_t j = i;
    while (j < ink.size() && ink[j] == ink[i]) ++j;
    const bool cut = i == 0 || j == ink.size();
    if (ink[i] && (!cut || (i == 0 && j == ink.size()))) {
      pattern.inkRuns.push_back(static_cast<double>(j - i) * kStep);
    }
    i = j;
  }
  return pattern;
}

double FitRowAt(const std::vector<std::pair<int, int>>& points, double x) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [px, py] : points) {
    n += 1, sx += px, sy += py, sxx += double(px) * px, sxy += double(px) * py;
  }
  const double denominator = n * sxx - sx * sx;
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  if (denominator == 0) return sy / n;
  const double slope = (n * sxy - sx * sy) / denominator;
  return (sy - slope * sx) / n + slope * x;
}

ScratchDir::ScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kalpore2-pictures-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string PdfText(const std::filesystem::path& pdf) {
  const std::filesystem::path text = pdf.string() + ".txt";
  const std::string command =
      std::string(KALPORE2_PDFTOTEXT) + " -q '" + pdf.string() + "' '" + text.string() + "'";
  if (std::system(command.c_str()) != 0) return "";
  return ReadFile(text);
}

}  // namespace pictures_test
