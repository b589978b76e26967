#include "pictures/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "pictures/canvas.h"

namespace pictures {
namespace {

// Ticks stop at this many, whatever the range: the axis stays legible and finite.
constexpr int kMostTicks = 200;

int DecimalsFor(double step) {
  return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

/// A power of ten as plain digits near 1, else as 10 with a superscript exponent.
std::string PowerOfTenLabel(int exponent) {
  if (exponent >= -3 && exponent <= 5)
    return Fixed(std::pow(10.0, exponent), std::max(0, -exponent));
  return PowerOfTen(exponent);
}

}  // namespace

double NiceStep(double span, int count) {
  const double raw = span / std::max(count, 1);
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10;
  return nice * power;
}

double NiceFactorAtMost(double value) {
  if (!(value > 0) || !std::isfinite(value)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  static constexpr double kFactors[] = {8, 6, 5, 4, 3, 2.5, 2, 1.5, 1.2, 1};
  for (double factor : kFactors) {
    if (factor * power <= value * (1 + 1e-12)) return factor * power;
  }
  return power;
}

namespace {

/// Ticks at the multiples of a nice step inside [lo, hi], labelled in units of 10^exponent.
std::vector<Tick> TicksIn(double lo, double hi, int count, int exponent) {
  std::vector<Tick> ticks;
  const double step = NiceStep(hi - lo, count);
  const double first = std::ceil(lo / step - 1e-9);
  const double unit = std::pow(10.0, exponent);
  // Enough decimals to tell neighbours apart, and no more than a double holds.
  const int decimals = std::min(16, DecimalsFor(step / unit));
  for (int i = 0; i < kMostTicks; ++i) {
    const double value = (first + i) * step;
    if (value > hi + step * 1e-9) break;
    // A tick at zero must not read "-0".
    ticks.push_back({value, Fixed(std::fabs(value) < step * 1e-9 ? 0 : value / unit, decimals)});
  }
  return ticks;
}

}  // namespace

std::vector<Tick> LinearTicks(double lo, double hi, int count) {
  return TicksIn(lo, hi, count, 0);
}

ScaledTicks ScaledLinearTicks(double lo, double hi, int count) {
  const double size = std::max(std::fabs(lo), std::fabs(hi));
  // Labels of more than six digits before the point, or of more than three zeros after it,
  // are written in a unit that the axis names.
  if (!(size >= 1e6 || (size > 0 && size < 1e-3)) || !std::isfinite(size))
    return {LinearTicks(lo, hi, count), ""};
  const int exponent = static_cast<int>(std::floor(std::log10(size)));
  return {TicksIn(lo, hi, count, exponent), "\u00d7" + PowerOfTen(exponent)};
}

void WidenToTicks(double& lo, double& hi, int count) {
  const double step = NiceStep(hi - lo, count);
  lo = std::floor(lo / step + 1e-9) * step;
  hi = std::ceil(hi / step - 1e-9) * step;
}

std::vector<Tick> LogTicks(double lo, double hi) {
  std::vector<Tick> ticks;
  if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi)) return ticks;
  const int firstDecade = static_cast<int>(std::floor(std::log10(lo)));
  const int lastDecade = static_cast<int>(std::ceil(std::log10(hi)));
  if (lastDecade - firstDecade > kMostTicks / 10) {
    // Too many decades for minor ticks: label every few decades only.
    const int every = (lastDecade - firstDecade) / 10 + 1;
    for (int e = firstDecade; e <= lastDecade; ++e) {
      const double value = std::pow(10.0, e);
      if (e % every == 0 && value >= lo && value <= hi)
        ticks.push_back({value, PowerOfTenLabel(e)});
    }
    return ticks;
  }
  const bool labelTwoAndFive = std::log10(hi / lo) < 2.2;
  int labelled = 0;
  for (int e = firstDecade; e <= lastDecade; ++e) {
    const double power = std::pow(10.0, e);
    for (int m = 1; m <= 9; ++m) {
      const double value = m * power;
      if (value < lo * (1 - 1e-12) || value > hi * (1 + 1e-12)) continue;
      std::string label;
      if (m == 1) {
        label = PowerOfTenLabel(e);
      } else if (labelTwoAndFive && (m == 2 || m == 5)) {
        label = Fixed(value, std::max(0, -e));
      }
      labelled += label.empty() ? 0 : 1;
      ticks.push_back({value, label});
    }
  }
  if (labelled < 2) return LinearTicks(lo, hi, 4);
  return ticks;
}

}  // namespace pictures
