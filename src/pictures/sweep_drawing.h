#pragma once

#include <cairo.h>

#include "pictures/canvas.h"
#include "pictures/sweep_plot.h"

namespace pictures {

/// Where the plot of a sweep falls on a picture of a given size.
struct SweepLayout {
  bool drawable = false;  ///< false when no x value can be placed on the axis
  double scale = 1;       ///< the picture's size against the reference 900 x 560 pt
  Rect frame;             ///< the plotting frame, in points
  bool logX = false;
  double xLo = 0, xHi = 1;      ///< the x axis runs over the sweep's own range
  double yLoDb = 0, yHiDb = 1;  ///< the loss axis, widened to whole ticks

  double X(double x) const;
  double Y(double db) const;
};

/// The layout DrawSweep uses for this plot on a widthPt x heightPt picture.
SweepLayout LayOutSweep(double widthPt, double heightPt, const SweepPlot& plot);

/// Draws the loss against the varied input on any Cairo surface, filling widthPt x heightPt
/// from the current origin: one curve per method, told apart by colour, dash pattern and
/// marker, a legend, axes with units (logarithmic in x when asked) and a dashed mark where
/// an obstruction stops being effective. NaN losses leave gaps. Leaves the context's state
/// as it found it.
void DrawSweep(cairo_t* cr, double widthPt, double heightPt, const SweepPlot& plot);

}  // namespace pictures
