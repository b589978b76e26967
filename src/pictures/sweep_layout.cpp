#include <algorithm>
#include <cmath>
#include <limits>

#include "pictures/axis_ticks.h"
#include "pictures/sweep_drawing.h"
#include "pictures/sweep_metrics.h"

namespace pictures {

double SweepLayout::X(double x) const {
  const double t = logX ? std::log(x / xLo) / std::log(xHi / xLo) : (x - xLo) / (xHi - xLo);
  return frame.x + t * frame.width;
}

double SweepLayout::Y(double db) const {
  return frame.Bottom() - (db - yLoDb) / (yHiDb - yLoDb) * frame.height;
}

SweepLayout LayOutSweep(double widthPt, double heightPt, const SweepPlot& plot) {
  namespace m = sweep_metrics;
  SweepLayout layout;
  const double s = std::min(widthPt / m::kReferenceWidth, heightPt / m::kReferenceHeight);
  if (!(s > 0) || !std::isfinite(s)) return layout;
  layout.scale = s;
  layout.logX = plot.logX;
  layout.frame = {(m::kPad + m::kYAxisBand) * s, (m::kPad + m::kTitleBand) * s, 0, 0};
  layout.frame.width = widthPt - layout.frame.x - m::kRightPad * s;
  layout.frame.height = heightPt - layout.frame.y - (m::kPad + m::kXAxisBand) * s;

  constexpr double kInf = std::numeric_limits<double>::infinity();
  double xLo = kInf, xHi = -kInf, yLo = kInf, yHi = -kInf;
  for (std::size_t i = 0; i < plot.x.size(); ++i) {
    if (!UsableX(plot, plot.x[i])) continue;
    xLo = std::min(xLo, plot.x[i]);
    xHi = std::max(xHi, plot.x[i]);
    for (const SweepCurve& curve : plot.curves) {
      if (i < curve.lossDb.size() && std::isfinite(curve.lossDb[i])) {
        yLo = std::min(yLo, curve.lossDb[i]);
        yHi = std::max(yHi, curve.lossDb[i]);
      }
    }
  }
  if (!(xLo <= xHi)) return layout;
  if (xLo == xHi) {  // one point: an axis around it
    xLo = plot.logX ? xLo / 2 : xLo - 1;
    xHi = plot.logX ? xHi * 2 : xHi + 1;
  }
  if (!(yLo <= yHi)) yLo = 0, yHi = 10;  // no loss at all: an empty axis
  if (yLo == yHi) yLo -= 1, yHi += 1;
  // A loss that varies by less than a thousandth of its size is drawn about flat, so that
  // the axis's labels need no more digits than fit beside it.
  const double least = 1e-3 * std::max(std::fabs(yLo), std::fabs(yHi));
  if (yHi - yLo < least) {
    const double middle = yLo / 2 + yHi / 2;
    yLo = middle - least / 2, yHi = middle + least / 2;
  }
  // A little room, so that no curve runs along the frame.
  const double room = 0.03 * (yHi - yLo);
  yLo -= room, yHi += room;
  WidenToTicks(yLo, yHi, m::kLossTicks);
  layout.xLo = xLo, layout.xHi = xHi, layout.yLoDb = yLo, layout.yHiDb = yHi;
  layout.drawable = layout.frame.width > 0 && layout.frame.height > 0 && std::isfinite(xHi - xLo) &&
                    std::isfinite(yHi - yLo) && (!plot.logX || std::isfinite(std::log(xHi / xLo)));
  return layout;
}

}  // namespace pictures
