#pragma once

#include <cmath>

#include "pictures/sweep_plot.h"

// The bands of a sweep picture, in points at the reference size 900 x 560; the layout
// multiplies them by the picture's scale. Shared by the layout and the drawing only.

namespace pictures::sweep_metrics {

inline constexpr double kReferenceWidth = 900, kReferenceHeight = 560;
inline constexpr double kPad = 14;
inline constexpr double kTitleBand = 30;
inline constexpr double kYAxisBand = 70;  // room for labels of seven characters ("\u22123.0000")
inline constexpr double kXAxisBand = 42;
inline constexpr double kRightPad = 20;
inline constexpr double kFont = 10.5, kSmallFont = 9.5, kTitleFont = 14;
inline constexpr int kLossTicks = 6;

}  // namespace pictures::sweep_metrics

namespace pictures {

/// Whether an x value has a place on the axis: finite, and positive on a log axis.
inline bool UsableX(const SweepPlot& plot, double x) {
  return std::isfinite(x) && (!plot.logX || x > 0);
}

}  // namespace pictures
