#include "cli/sweep_points.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// The point `i` of `last` steps on a linear scale. As the weighted sum of the ends over
// the count of steps, a range between decimal ends gives the decimal points (-1 to 1 in
// 20 steps gives -0.1, where interpolating by the fraction i / last gives
// -0.10000000000000002); where the weighted ends overflow, std::lerp, which never forms
// to - from either.
double LinearPoint(double from, double to, double i, double last) {
  const double weighted = std::fma(to, i, from * (last - i));
  if (std::isfinite(weighted)) return weighted / last;
  return std::lerp(from, to, i / last);
}

}  // namespace

std::vector<double> SweepPoints(double from, double to, std::size_t count, bool logarithmic) {
  std::vector<double> points(count);
  const double last = static_cast<double>(count - 1);
  // In logarithms for the log scale, so that a range of many decades keeps its precision.
  const double lnFrom = logarithmic ? std::log(from) : 0, lnTo = logarithmic ? std::log(to) : 0;
  const double low = std::min(from, to), high = std::max(from, to);
  for (std::size_t i = 0; i < count; ++i) {
    const double step = static_cast<double>(i);
    const double point = logarithmic ? std::exp(std::lerp(lnFrom, lnTo, step / last))
                                     : LinearPoint(from, to, step, last);
    // The clamp keeps the last rounding inside the range; the order guard keeps two
    // roundings a step apart from running backwards where the steps are a few ulps.
    points[i] = std::clamp(point, low, high);
    if (i > 0) {
      points[i] =
          from < to ? std::max(points[i], points[i - 1]) : std::min(points[i], points[i - 1]);
    }
  }
  points.front() = from;
  points.back() = to;
  return points;
}

double Between(double a, double b, bool logarithmic) {
  return logarithmic ? std::sqrt(a) * std::sqrt(b) : a / 2 + b / 2;
}

}  // namespace cli
