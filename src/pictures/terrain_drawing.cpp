#include "pictures/terrain_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "methods/path_helpers.h"
#include "pictures/axis_ticks.h"
#include "pictures/picture_style.h"
#include "pictures/profile_drawing.h"

namespace pictures {

namespace {

namespace style = profile_style;

constexpr double kMarginRight = 24, kMarginTop = 46, kMarginBottom = 48;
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

// Texts placed clear of one another: each takes the first of its places that lies inside
// its bounds and meets no text already drawn, or is left out.
class TextPlaces {
 public:
  struct Place {
    double x, y;
    Align align;
    VAlign valign;
  };

  bool Draw(cairo_t* cr, const std::string& text, const Rect& bounds,
            std::initializer_list<Place> places) {
    if (text.empty()) return false;
    for (const Place& place : places) {
      const Rect box = TextBoxOf(cr, place.x, place.y, text, place.align, place.valign);
      if (!bounds.Contains(box) || std::any_of(taken_.begin(), taken_.end(),
                                               [&](const Rect& r) { return Overlaps(r, box); }))
        continue;
      DrawText(cr, place.x, place.y, text, place.align, place.valign);
      taken_.push_back(box);
      return true;
    }
    return false;
  }
  void Take(const Rect& box) { taken_.push_back(box); }

 private:
  std::vector<Rect> taken_;
};

// An axis's name with its unit, and the power of ten its ticks are counted in.
std::string AxisName(const std::string& name, const std::string& factor, const char* unit,
                     const std::string& after = "") {
  return name + ", " + (factor.empty() ? "" : factor + " ") + unit + after;
}

struct Scales {
  ScaledTicks distance, height;
};

Scales ScalesOf(const TerrainLayout& l, double totalKm) {
  return {ScaledLinearTicks(0, totalKm, 8), ScaledLinearTicks(l.lowMetres, l.highMetres, 6)};
}

// Between the frame and its labels, and between the labels and the axis's name.
constexpr double kTickGap = 6, kNameGap = 8;

double WidestLabel(cairo_t* cr, const ScaledTicks& ticks) {
  double widest = 0;
  for (const Tick& tick : ticks.ticks) widest = std::max(widest, TextWidth(cr, tick.label));
  return widest;
}

double FontHeight(cairo_t* cr) {
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  return font.ascent + font.descent;
}

// The left margin that the height scale's labels and its turned name need, in the current
// font: the usual one unless the labels are long.
double HeightScaleRoom(cairo_t* cr, const Scales& scales) {
  return std::max(kTerrainMarginLeftPt,
                  kTickGap + WidestLabel(cr, scales.height) + kNameGap + FontHeight(cr) + 4);
}

void DrawGrid(cairo_t* cr, const TerrainLayout& l, const Scales& scales) {
  for (const Tick& tick : scales.distance.ticks)
    StrokeLine(cr, l.X(tick.value), l.frame.y, l.X(tick.value), l.frame.Bottom(),
               {style::kGrid, 0.6}, 1);
  for (const Tick& tick : scales.height.ticks)
    StrokeLine(cr, l.frame.x, l.Y(tick.value), l.frame.Right(), l.Y(tick.value),
               {style::kGrid, 0.6}, 1);
}

// The tick labels and the axes' names; a label that would run into another, or off the
// picture, is left out.
void DrawScaleTexts(cairo_t* cr, const TerrainLayout& l, const Scales& scales, const Rect& page,
                    TextPlaces& texts) {
  SetFont(cr, kFontPt);
  SetColour(cr, {0, 0, 0});
  for (const Tick& tick : scales.distance.ticks)
    texts.Draw(cr, tick.label, page,
               {{l.X(tick.value), l.frame.Bottom() + 4, Align::kCentre, VAlign::kTop}});
  for (const Tick& tick : scales.height.ticks)
    texts.Draw(cr, tick.label, page,
               {{l.frame.x - kTickGap, l.Y(tick.value), Align::kRight, VAlign::kMiddle}});
  texts.Draw(
      cr,
      FitText(cr, AxisName("distance from the transmitter", scales.distance.factor, "km"),
              l.frame.width),
      page, {{l.frame.x + l.frame.width / 2, l.frame.Bottom() + 22, Align::kCentre, VAlign::kTop}});
  const std::string heightName = FitText(cr,
                                         AxisName("height above sea level", scales.height.factor,
                                                  "m", " (ground raised by the Earth's bulge)"),
                                         l.frame.height);
  const double nameX =
      l.frame.x - kTickGap - WidestLabel(cr, scales.height) - kNameGap - FontHeight(cr) / 2;
  DrawTurnedText(cr, nameX, l.frame.y + l.frame.height / 2, -std::numbers::pi / 2, heightName,
                 Align::kCentre, VAlign::kMiddle);
}

}  // namespace

TerrainLayout LayOutTerrain(double widthPt, double heightPt, const TerrainPicture& p,
                            double marginLeftPt) {
  TerrainLayout l;
  l.frame = {marginLeftPt, kMarginTop, widthPt - marginLeftPt - kMarginRight,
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
  TerrainLayout l = LayOutTerrain(widthPt, heightPt, p);
  const double total = p.distanceKm.back();
  const std::size_t n = p.distanceKm.size();
  const Scales scales = ScalesOf(l, total);  // the same for any margin
  SetFont(cr, kFontPt);
  const double marginLeft = HeightScaleRoom(cr, scales);
  if (marginLeft > l.frame.x) l = LayOutTerrain(widthPt, heightPt, p, marginLeft);
  DrawGrid(cr, l, scales);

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

  // The marks, outside the clip so that a mark at the edge stays whole.
  if (!p.lineOfSight) {
    SetColour(cr, style::kConstruction.colour);
    cairo_arc(cr, l.X(p.bullingtonKm), l.Y(p.bullingtonMetres), 3.5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
  for (const TerrainMark& mark : p.edges) {
    cairo_arc(cr, l.X(mark.km), l.Y(mark.raisedMetres), 4, 0, 2 * std::numbers::pi);
    ApplyPen(cr, style::kMargin, 1);
    cairo_stroke(cr);
  }

  // The texts, each clear of those before it: the title and the legend, which say what the
  // picture is, then the scales, then the labels in the frame, each on the side of its
  // point that is free.
  const Rect page{0, 0, widthPt, heightPt};
  TextPlaces texts;
  SetColour(cr, {0, 0, 0});
  SetFont(cr, 13, true);
  texts.Draw(cr, FitText(cr, p.title, l.frame.width), page,
             {{l.frame.x, 14, Align::kLeft, VAlign::kTop}});
  SetFont(cr, kFontPt);
  double legendY = l.frame.y + 8;
  for (const std::string& line : p.legend) {
    texts.Draw(cr, FitText(cr, line, l.frame.width - 20), l.frame,
               {{l.frame.x + 10, legendY, Align::kLeft, VAlign::kTop}});
    legendY += kFontPt * 1.4;
  }
  DrawScaleTexts(cr, l, scales, page, texts);

  if (!p.lineOfSight) {
    SetColour(cr, style::kConstruction.colour);
    const double x = l.X(p.bullingtonKm), y = l.Y(p.bullingtonMetres);
    texts.Draw(cr, "Bullington point", l.frame,
               {{x, y - 7, Align::kCentre, VAlign::kBottom},
                {x + 7, y, Align::kLeft, VAlign::kMiddle},
                {x - 7, y, Align::kRight, VAlign::kMiddle},
                {x, y + 7, Align::kCentre, VAlign::kTop}});
  }
  SetColour(cr, {0, 0, 0});
  for (const TerrainMark& mark : p.edges) {
    const double x = l.X(mark.km), y = l.Y(mark.raisedMetres);
    texts.Draw(cr, mark.label, l.frame,
               {{x, y + 8, Align::kCentre, VAlign::kTop},
                {x + 8, y, Align::kLeft, VAlign::kMiddle},
                {x - 8, y, Align::kRight, VAlign::kMiddle},
                {x, y - 8, Align::kCentre, VAlign::kBottom}});
  }
  SetColour(cr, style::kBulge.colour);
  const auto seaLevelY = [&](double km) {
    return l.Y(methods::EarthBulgeMetres(km, total - km, p.kFactor));
  };
  texts.Draw(cr, "sea level on the curved Earth", l.frame,
             {{l.X(total / 2), seaLevelY(total / 2) - 4, Align::kCentre, VAlign::kBottom},
              {l.X(total / 2), seaLevelY(total / 2) + 4, Align::kCentre, VAlign::kTop},
              {l.X(total / 4), seaLevelY(total / 4) - 4, Align::kCentre, VAlign::kBottom},
              {l.X(3 * total / 4), seaLevelY(3 * total / 4) - 4, Align::kCentre, VAlign::kBottom}});
  cairo_restore(cr);
}

}  // namespace pictures
