#include "pictures/sweep_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pictures/axis_ticks.h"
#include "pictures/sweep_metrics.h"

namespace pictures {
namespace {

namespace m = sweep_metrics;
namespace style = sweep_style;
const Rgb kInk{0.1, 0.1, 0.1};
constexpr int kMarkersPerCurve = 10;

const Pen& CurvePen(std::size_t index) {
  return style::kCurves[index % style::kCurves.size()];
}

/// "Total loss against frequency": a quantity's name reads in lower case mid-sentence
/// unless it is an abbreviation (D1, "2nd height" stays as it is).
std::string TitleOf(const SweepPlot& plot) {
  if (!plot.title.empty()) return plot.title;
  std::string quantity = plot.quantityName;
  if (quantity.size() > 1 && std::isupper(static_cast<unsigned char>(quantity[0])) &&
      std::islower(static_cast<unsigned char>(quantity[1]))) {
    quantity[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(quantity[0])));
  }
  return plot.lossName + " against " + quantity;
}

/// "1st height (m)", or with the unit of the labels "1st height (\u00d710\u00b3 m)".
std::string AxisName(const std::string& name, const std::string& unit, const std::string& factor) {
  const std::string units = factor.empty() ? unit : unit.empty() ? factor : factor + " " + unit;
  return units.empty() ? name : name + " (" + units + ")";
}

/// The right edge of the picture.
double PageRight(const SweepLayout& l) {
  return l.frame.Right() + sweep_metrics::kRightPad * l.scale;
}

/// A marker of the shape that belongs to the curve `index`: circle, square, triangle,
/// diamond, cross, plus.
void DrawMarker(cairo_t* cr, double x, double y, std::size_t index, double s) {
  const double r = 3.4 * s;
  cairo_new_path(cr);
  switch (index % 6) {
    case 0:
      cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
      break;
    case 1:
      cairo_rectangle(cr, x - r * 0.85, y - r * 0.85, 1.7 * r, 1.7 * r);
      break;
    case 2:
      cairo_move_to(cr, x, y - r * 1.1);
      cairo_line_to(cr, x + r, y + r * 0.75);
      cairo_line_to(cr, x - r, y + r * 0.75);
      cairo_close_path(cr);
      break;
    case 3:
      cairo_move_to(cr, x, y - r * 1.2);
      cairo_line_to(cr, x + r, y);
      cairo_line_to(cr, x, y + r * 1.2);
      cairo_line_to(cr, x - r, y);
      cairo_close_path(cr);
      break;
    case 4:
      cairo_move_to(cr, x - r, y - r), cairo_line_to(cr, x + r, y + r);
      cairo_move_to(cr, x - r, y + r), cairo_line_to(cr, x + r, y - r);
      break;
    default:
      cairo_move_to(cr, x - r * 1.2, y), cairo_line_to(cr, x + r * 1.2, y);
      cairo_move_to(cr, x, y - r * 1.2), cairo_line_to(cr, x, y + r * 1.2);
      break;
  }
  const Pen& pen = CurvePen(index);
  SetColour(cr, pen.colour);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 1.4 * s);
  if (index % 6 < 4) {
    // Open shapes: white inside, so that they show on the line in black and white too.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetColour(cr, pen.colour);
  }
  cairo_stroke(cr);
}

/// The device points of one curve, in runs of consecutive finite losses.
std::vector<std::vector<std::pair<double, double>>> Runs(const SweepLayout& l,
                                                         const SweepPlot& plot,
                                                         const SweepCurve& curve) {
  std::vector<std::vector<std::pair<double, double>>> runs(1);
  for (std::size_t i = 0; i < plot.x.size(); ++i) {
    const bool known =
        i < curve.lossDb.size() && std::isfinite(curve.lossDb[i]) && UsableX(plot, plot.x[i]);
    if (!known) {
      if (!runs.back().empty()) runs.emplace_back();
      continue;
    }
    runs.back().emplace_back(l.X(plot.x[i]), l.Y(curve.lossDb[i]));
  }
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

void DrawCurve(cairo_t* cr, const SweepLayout& l, const SweepPlot& plot, std::size_t index) {
  const auto runs = Runs(l, plot, plot.curves[index]);
  ApplyPen(cr, CurvePen(index), l.scale);
  std::size_t points = 0;
  for (const auto& run : runs) {
    points += run.size();
    for (const auto& [x, y] : run) cairo_line_to(cr, x, y);
    cairo_new_sub_path(cr);
  }
  cairo_stroke(cr);
  // Markers at even steps, each curve's shifted so that equal curves still show apart; a
  // lone point between gaps always gets one, having no line.
  const std::size_t step = std::max<std::size_t>(1, points / kMarkersPerCurve);
  const std::size_t offset = step * index / std::max<std::size_t>(1, plot.curves.size());
  std::size_t n = 0;
  for (const auto& run : runs) {
    for (const auto& [x, y] : run) {
      if (run.size() == 1 || (n + step - offset) % step == 0) DrawMarker(cr, x, y, index, l.scale);
      ++n;
    }
  }
}

void DrawAxes(cairo_t* cr, const SweepLayout& l, const SweepPlot& plot) {
  const double s = l.scale;
  const Rect& frame = l.frame;
  SetFont(cr, m::kSmallFont * s);
  const ScaledTicks xTicks =
      l.logX ? ScaledTicks{LogTicks(l.xLo, l.xHi), ""} : ScaledLinearTicks(l.xLo, l.xHi, 8);
  // A label that would run into the one before it, or off the picture, is left out.
  double lastRight = -HUGE_VAL;
  for (const Tick& tick : xTicks.ticks) {
    const double x = l.X(tick.value);
    const bool major = !tick.label.empty();
    StrokeLine(cr, x, frame.y, x, frame.Bottom(),
               {major ? style::kGrid : Rgb{0.94, 0.94, 0.94}, major ? 0.7 : 0.5}, s);
    StrokeLine(cr, x, frame.Bottom(), x, frame.Bottom() + (major ? 5 : 3) * s, style::kAxis, s);
    if (!major) continue;
    const double half = TextWidth(cr, tick.label) / 2;
    if (x - half < lastRight + 6 * s || x - half < 0 || x + half > PageRight(l)) continue;
    SetColour(cr, kInk);
    DrawText(cr, x, frame.Bottom() + 7 * s, tick.label, Align::kCentre, VAlign::kTop);
    lastRight = x + half;
  }
  const ScaledTicks yTicks = ScaledLinearTicks(l.yLoDb, l.yHiDb, m::kLossTicks);
  for (const Tick& tick : yTicks.ticks) {
    const double y = l.Y(tick.value);
    StrokeLine(cr, frame.x, y, frame.Right(), y, {style::kGrid, 0.7}, s);
    StrokeLine(cr, frame.x - 5 * s, y, frame.x, y, style::kAxis, s);
    SetColour(cr, kInk);
    DrawText(cr, frame.x - 7 * s, y, tick.label, Align::kRight, VAlign::kMiddle);
  }
  cairo_rectangle(cr, frame.x, frame.y, frame.width, frame.height);
  ApplyPen(cr, style::kAxis, s);
  cairo_stroke(cr);

  SetColour(cr, kInk);
  SetFont(cr, m::kFont * s);
  DrawText(cr, frame.x + frame.width / 2, frame.Bottom() + 24 * s,
           FitText(cr,
                   AxisName(plot.quantityName, plot.unit, xTicks.factor) +
                       (l.logX ? ", logarithmic scale" : ""),
                   frame.width),
           Align::kCentre, VAlign::kTop);
  DrawTurnedText(cr, (m::kPad + 2) * s, frame.y + frame.height / 2, -std::numbers::pi / 2,
                 FitText(cr, AxisName(plot.lossName, "dB", yTicks.factor), frame.height),
                 Align::kCentre, VAlign::kTop);
}

/// Whether the curves pass mostly through the lower half of the frame near device x.
bool CurvesLowAt(const SweepLayout& l, const SweepPlot& plot, double x) {
  int low = 0, high = 0;
  for (const SweepCurve& curve : plot.curves) {
    for (const auto& run : Runs(l, plot, curve)) {
      for (const auto& [px, py] : run) {
        if (std::fabs(px - x) > 40 * l.scale) continue;
        (py > l.frame.y + l.frame.height / 2 ? low : high) += 1;
      }
    }
  }
  return low >= high;
}

/// The marks, their labels clear of one another and of the legend at `legend`.
void DrawMarks(cairo_t* cr, const SweepLayout& l, const SweepPlot& plot, const Rect& legend) {
  const double s = l.scale;
  SetFont(cr, m::kSmallFont * s);
  std::vector<Rect> taken = {legend};  // the legend and the labels already drawn
  for (const SweepMark& mark : plot.marks) {
    if (!UsableX(plot, mark.x) || mark.x < l.xLo || mark.x > l.xHi) continue;
    const double x = l.X(mark.x);
    StrokeLine(cr, x, l.frame.y, x, l.frame.Bottom(), style::kMark, s);
    // The label reads upwards beside the line, in the half of the frame the curves leave
    // free; where a label already stands there, in the other half, then on the line's
    // other side; none where all four places are taken (the line stays) or the frame is
    // too short for it.
    const double inset = 6 * s, band = m::kSmallFont * 1.3 * s;
    const std::string label = FitText(cr, mark.label, l.frame.height - 2 * inset);
    if (label.empty()) continue;
    const double width = TextWidth(cr, label);
    const double high = l.frame.y + inset + width, low = l.frame.Bottom() - inset;
    const bool preferHigh = CurvesLowAt(l, plot, x);
    const double starts[] = {preferHigh ? high : low, preferHigh ? low : high};
    bool placed = false;
    for (double side : {1.0, -1.0}) {
      for (double start : starts) {
        const double boxX = side > 0 ? x + 2 * s : x - 2 * s - band;
        const Rect box{boxX, start - width - 2 * s, band, width + 4 * s};
        if (placed || box.x < l.frame.x || box.Right() > l.frame.Right() ||
            std::any_of(taken.begin(), taken.end(),
                        [&](const Rect& r) { return Overlaps(r, box); }))
          continue;
        taken.push_back(box);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
        SetColour(cr, style::kMark.colour);
        DrawTurnedText(cr, boxX + s, start, -std::numbers::pi / 2, label, Align::kLeft,
                       VAlign::kTop);
        placed = true;
      }
    }
  }
}

/// The corner of the frame where the legend hides the fewest points of the curves.
Rect PlaceLegend(const SweepLayout& l, const SweepPlot& plot, double width, double height) {
  const double inset = 8 * l.scale;
  const Rect& f = l.frame;
  const Rect corners[] = {{f.Right() - inset - width, f.y + inset, width, height},
                          {f.x + inset, f.y + inset, width, height},
                          {f.Right() - inset - width, f.Bottom() - inset - height, width, height},
                          {f.x + inset, f.Bottom() - inset - height, width, height}};
  const Rect* best = &corners[0];
  std::size_t fewest = static_cast<std::size_t>(-1);
  for (const Rect& corner : corners) {
    std::size_t hidden = 0;
    for (const SweepCurve& curve : plot.curves) {
      for (const auto& run : Runs(l, plot, curve)) {
        for (const auto& [x, y] : run) {
          hidden += x >= corner.x && x <= corner.Right() && y >= corner.y && y <= corner.Bottom();
        }
      }
    }
    if (hidden < fewest) fewest = hidden, best = &corner;
  }
  return *best;
}

/// Where the legend stands, and its sizes; an empty box for a plot without curves.
struct LegendPlace {
  Rect box;
  double sample = 0, lineHeight = 0, pad = 0;
};

LegendPlace PlaceLegend(cairo_t* cr, const SweepLayout& l, const SweepPlot& plot) {
  LegendPlace place;
  if (plot.curves.empty()) return place;
  const double s = l.scale;
  place.sample = 34 * s, place.lineHeight = m::kFont * 1.6 * s, place.pad = 7 * s;
  SetFont(cr, m::kFont * s);
  double textWidth = 0;
  for (const SweepCurve& curve : plot.curves)
    textWidth = std::max(textWidth, TextWidth(cr, curve.name));
  place.box = PlaceLegend(
      l, plot, 2 * place.pad + place.sample + 8 * s + textWidth,
      2 * place.pad + place.lineHeight * static_cast<double>(plot.curves.size()) - 4 * s);
  return place;
}

void DrawLegend(cairo_t* cr, const SweepLayout& l, const SweepPlot& plot,
                const LegendPlace& place) {
  if (plot.curves.empty()) return;
  const double s = l.scale;
  const Rect& box = place.box;
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.94);
  cairo_fill_preserve(cr);
  ApplyPen(cr, {{0.6, 0.6, 0.6}, 0.7}, s);
  cairo_stroke(cr);
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    const double y = box.y + place.pad + (static_cast<double>(i) + 0.5) * place.lineHeight - 2 * s;
    StrokeLine(cr, box.x + place.pad, y, box.x + place.pad + place.sample, y, CurvePen(i), s);
    DrawMarker(cr, box.x + place.pad + place.sample / 2, y, i, s);
    SetColour(cr, kInk);
    SetFont(cr, m::kFont * s);
    DrawText(cr, box.x + place.pad + place.sample + 8 * s, y, plot.curves[i].name, Align::kLeft,
             VAlign::kMiddle);
  }
}

}  // namespace

void DrawSweep(cairo_t* cr, double widthPt, double heightPt, const SweepPlot& plot) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, widthPt, heightPt);
  SetColour(cr, style::kBackground);
  cairo_fill(cr);
  const SweepLayout layout = LayOutSweep(widthPt, heightPt, plot);
  const double s = layout.scale;
  SetColour(cr, kInk);
  SetFont(cr, m::kTitleFont * s, true);
  const double titleY = (m::kPad + m::kTitleBand / 2 - 2) * s;
  const std::string title = TitleOf(plot);
  DrawText(cr, layout.frame.x, titleY, title, Align::kLeft, VAlign::kMiddle);
  const double titleWidth = TextWidth(cr, title);
  SetFont(cr, m::kFont * s);
  const double subtitleX = layout.frame.x + titleWidth + 12 * s;
  DrawText(cr, subtitleX, titleY, FitText(cr, plot.subtitle, PageRight(layout) - subtitleX),
           Align::kLeft, VAlign::kMiddle);
  if (!layout.drawable) {
    SetFont(cr, m::kTitleFont * s);
    DrawText(cr, widthPt / 2, heightPt / 2, "No value of the sweep can be placed on its axis.",
             Align::kCentre, VAlign::kMiddle);
  } else {
    DrawAxes(cr, layout, plot);
    cairo_save(cr);
    cairo_rectangle(cr, layout.frame.x, layout.frame.y, layout.frame.width, layout.frame.height);
    cairo_clip(cr);
    const LegendPlace legend = PlaceLegend(cr, layout, plot);
    DrawMarks(cr, layout, plot, legend.box);
    for (std::size_t i = 0; i < plot.curves.size(); ++i) DrawCurve(cr, layout, plot, i);
    DrawLegend(cr, layout, plot, legend);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace pictures
