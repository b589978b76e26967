#include "pictures/terrain_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "methods/path_helpers.h"
#include "pictures/axis_ticks.h"
#include "pictures/picture_style.h"
#include "pictures/profile_drawing.h"

namespace pictures {

namespace {

namespace style = profile_style;

constexpr double kMarginLeft = 70, kMarginRight = 24, kMarginTop = 46, kMarginBottom = 48;
constexpr double kFontPt = 11;

// The first Fresnel zone's radius; none where there is no wavelength or no distance.
double FresnelRadius(double km, double totalKm, double wavelengthMetres) {
  if (!(wavelengthMetres > 0) || km <= 0 || km >= totalKm) return 0;
  return FresnelRadiusMetres(km, totalKm, wavelengthMetres);
}

double LineMetres(const TerrainPicture& p, double km) {
  const double total = p.distanceKm.back();
  return p.txTopMetres + (p.rxTopMetres - p.txTopMetres) * km / total;
}

double RaisedGround(const TerrainPicture& p, std::size_t i) {
  return p.groundMetres[i] + methods::EarthBulgeMetres(
                                 p.distanceKm[i], p.distanceKm.back() - p.distanceKm[i], p.kFactor);
}

void DrawAxes(cairo_t* cr, const TerrainLayout& l, double totalKm) {
  SetFont(cr, kFontPt);
  for (const Tick& tick : LinearTicks(0, totalKm, 8)) {
    StrokeLine(cr, l.X(tick.value), l.frame.y, l.X(tick.value), l.frame.Bottom(),
               {style::kGrid, 0.6}, 1);
    SetColour(cr, {0, 0, 0});
    DrawText(cr, l.X(tick.value), l.frame.Bottom() + 4, tick.label, Align::kCentre, VAlign::kTop);
  }
  for (const Tick& tick : LinearTicks(l.lowMetres, l.highMetres, 6)) {
    StrokeLine(cr, l.frame.x, l.Y(tick.value), l.frame.Right(), l.Y(tick.value),
               {style::kGrid, 0.6}, 1);
    SetColour(cr, {0, 0, 0});
    DrawText(cr, l.frame.x - 6, l.Y(tick.value), tick.label, Align::kRight, VAlign::kMiddle);
  }
  SetColour(cr, {0, 0, 0});
  DrawText(cr, l.frame.x + l.frame.width / 2, l.frame.Bottom() + 22,
           "distance from the transmitter, km", Align::kCentre, VAlign::kTop);
  DrawTurnedText(cr, l.frame.x - 52, l.frame.y + l.frame.height / 2, -std::numbers::pi / 2,
                 "height above sea level, m (ground raised by the Earth's bulge)", Align::kCentre,
                 VAlign::kMiddle);
}

}  // namespace

TerrainLayout LayOutTerrain(double widthPt, double heightPt, const TerrainPicture& p) {
  TerrainLayout l;
  l.frame = {kMarginLeft, kMarginTop, widthPt - kMarginLeft - kMarginRight,
             heightPt - kMarginTop - kMarginBottom};
  const double total = p.distanceKm.back();
  double low = 0, high = std::max(p.txTopMetres, p.rxTopMetres);
  for (std::size_t i = 0; i < p.distanceKm.size(); ++i) {
    const double raised = RaisedGround(p, i);
    low = std::min(low, p.groundMetres[i]);
    high = std::max(high, raised);
    high = std::max(high, LineMetres(p, p.distanceKm[i]) +
                              FresnelRadius(p.distanceKm[i], total, p.wavelengthMetres));
  }
  if (!p.lineOfSight) high = std::max(high, p.bullingtonMetres);
  const double room = (high - low) * 0.08 + 1;
  l.lowMetres = low - room;
  l.highMetres = high + 3 * room;  // room for the legend above the terrain
  WidenToTicks(l.lowMetres, l.highMetres, 6);
  l.pointsPerKm = l.frame.width / total;
  l.pointsPerMetre = l.frame.height / (l.highMetres - l.lowMetres);
  return l;
}

void DrawTerrain(cairo_t* cr, double widthPt, double heightPt, const TerrainPicture& p) {
  cairo_save(cr);
  SetColour(cr, style::kBackground);
  cairo_rectangle(cr, 0, 0, widthPt, heightPt);
  cairo_fill(cr);
  if (p.distanceKm.size() < 2 || !(p.distanceKm.back() > 0)) {
    cairo_restore(cr);
    return;
  }
  const TerrainLayout l = LayOutTerrain(widthPt, heightPt, p);
  const double total = p.distanceKm.back();
  const std::size_t n = p.distanceKm.size();
  DrawAxes(cr, l, total);

  cairo_save(cr);
  cairo_rectangle(cr, l.frame.x, l.frame.y, l.frame.width, l.frame.height);
  cairo_clip(cr);

  // The first Fresnel zone about the line of sight, under everything else.
  if (p.wavelengthMetres > 0) {
    const int steps = 200;
    cairo_new_path(cr);
    for (int i = 0; i <= steps; ++i) {
      const double km = total * i / steps;
      cairo_line_to(cr, l.X(km),
                    l.Y(LineMetres(p, km) + FresnelRadius(km, total, p.wavelengthMetres)));
    }
    for (int i = steps; i >= 0; --i) {
      const double km = total * i / steps;
      cairo_line_to(cr, l.X(km),
                    l.Y(LineMetres(p, km) - FresnelRadius(km, total, p.wavelengthMetres)));
    }
    cairo_close_path(cr);
    SetColour(cr, style::kFresnelFill);
    cairo_fill_preserve(cr);
    ApplyPen(cr, style::kFresnelOutline, 1);
    cairo_stroke(cr);
  }

  // The ground over the curved Earth, filled down to the frame's bottom.
  cairo_new_path(cr);
  cairo_move_to(cr, l.X(0), l.frame.Bottom());
  for (std::size_t i = 0; i < n; ++i)
    cairo_line_to(cr, l.X(p.distanceKm[i]), l.Y(RaisedGround(p, i)));
  cairo_line_to(cr, l.X(total), l.frame.Bottom());
  cairo_close_path(cr);
  SetColour(cr, style::kGroundFill);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (std::size_t i = 0; i < n; ++i)
    cairo_line_to(cr, l.X(p.distanceKm[i]), l.Y(RaisedGround(p, i)));
  ApplyPen(cr, style::kTopOutline, 1);
  cairo_stroke(cr);

  // Sea level on the curved Earth.
  cairo_new_path(cr);
  for (int i = 0; i <= 200; ++i) {
    const double km = total * i / 200;
    cairo_line_to(cr, l.X(km), l.Y(methods::EarthBulgeMetres(km, total - km, p.kFactor)));
  }
  ApplyPen(cr, style::kBulge, 1);
  cairo_stroke(cr);

  SetFont(cr, kFontPt);
  SetColour(cr, style::kBulge.colour);
  DrawText(cr, l.X(total / 2),
           l.Y(methods::EarthBulgeMetres(total / 2, total - total / 2, p.kFactor)) - 4,
           "sea level on the curved Earth", Align::kCentre, VAlign::kBottom);

  // The Bullington point and the rays to it.
  if (!p.lineOfSight) {
    StrokeLine(cr, l.X(0), l.Y(p.txTopMetres), l.X(p.bullingtonKm), l.Y(p.bullingtonMetres),
               style::kConstruction, 1);
    StrokeLine(cr, l.X(total), l.Y(p.rxTopMetres), l.X(p.bullingtonKm), l.Y(p.bullingtonMetres),
               style::kConstruction, 1);
  }

  // The line of sight and the masts.
  StrokeLine(cr, l.X(0), l.Y(p.txTopMetres), l.X(total), l.Y(p.rxTopMetres), style::kLineOfSight,
             1);
  StrokeLine(cr, l.X(0), l.Y(p.groundMetres.front()), l.X(0), l.Y(p.txTopMetres), style::kMast, 1);
  StrokeLine(cr, l.X(total), l.Y(p.groundMetres.back()), l.X(total), l.Y(p.rxTopMetres),
             style::kMast, 1);
  cairo_restore(cr);

  // Marks and labels, outside the clip so that a label near the edge stays whole.
  SetFont(cr, kFontPt);
  if (!p.lineOfSight) {
    SetColour(cr, style::kConstruction.colour);
    cairo_arc(cr, l.X(p.bullingtonKm), l.Y(p.bullingtonMetres), 3.5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    DrawText(cr, l.X(p.bullingtonKm), l.Y(p.bullingtonMetres) - 7, "Bullington point",
             Align::kCentre, VAlign::kBottom);
  }
  for (const TerrainMark& mark : p.edges) {
    SetColour(cr, {0, 0, 0});
    cairo_arc(cr, l.X(mark.km), l.Y(mark.raisedMetres), 4, 0, 2 * std::numbers::pi);
    ApplyPen(cr, style::kMargin, 1);
    cairo_stroke(cr);
    DrawText(cr, l.X(mark.km), l.Y(mark.raisedMetres) + 8, mark.label, Align::kCentre,
             VAlign::kTop);
  }

  SetColour(cr, {0, 0, 0});
  SetFont(cr, 13, true);
  DrawText(cr, l.frame.x, 14, FitText(cr, p.title, l.frame.width), Align::kLeft, VAlign::kTop);
  SetFont(cr, kFontPt);
  double y = l.frame.y + 8;
  for (const std::string& line : p.legend) {
    DrawText(cr, l.frame.x + 10, y, FitText(cr, line, l.frame.width - 20), Align::kLeft,
             VAlign::kTop);
    y += kFontPt * 1.4;
  }
  cairo_restore(cr);
}

}  // namespace pictures
