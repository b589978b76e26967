#include "cli/sweep_points.h"

#include <cmath>

namespace cli {

std::vector<double> SweepPoints(double from, double to, std::size_t count, bool logarithmic) {
  std::vector<double> points(count);
  const double last = static_cast<double>(count - 1);
  // In logarithms for the log scale, so that a range of many decades keeps its precision.
  const double lnFrom = logarithmic ? std::log(from) : 0, lnTo = logarithmic ? std::log(to) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / last;
    points[i] = logarithmic ? std::exp(lnFrom + t * (lnTo - lnFrom)) : from + t * (to - from);
  }
  points.front() = from;
  points.back() = to;
  return points;
}

double Between(double a, double b, bool logarithmic) {
  return logarithmic ? std::sqrt(a) * std::sqrt(b) : a / 2 + b / 2;
}

}  // namespace cli
