#include "cli/sweep_points.h"

#include <algorithm>
#include <cmath>

namespace cli {

std::vector<double> SweepPoints(double from, double to, std::size_t count, bool logarithmic) {
  std::vector<double> points(count);
  const double last = static_cast<double>(count - 1);
  // In logarithms for the log scale, so that a range of many decades keeps its precision.
  const double lnFrom = logarithmic ? std::log(from) : 0, lnTo = logarithmic ? std::log(to) : 0;
  const double low = std::min(from, to), high = std::max(from, to);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / last;
    // std::lerp never forms to - from, which overflows for ends of opposite signs near
    // the largest double; the clamp keeps exp's last rounding inside the range.
    points[i] = std::clamp(
        logarithmic ? std::exp(std::lerp(lnFrom, lnTo, t)) : std::lerp(from, to, t), low, high);
  }
  points.front() = from;
  points.back() = to;
  return points;
}

double Between(double a, double b, bool logarithmic) {
  return logarithmic ? std::sqrt(a) * std::sqrt(b) : a / 2 + b / 2;
}

}  // namespace cli
