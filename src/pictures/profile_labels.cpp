#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "methods/path_helpers.h"
#include "pictures/axis_ticks.h"
#include "pictures/profile_metrics.h"
#include "pictures/profile_parts.h"

namespace pictures::profile_parts {
namespace {

namespace m = profile_metrics;
namespace style = profile_style;
const Rgb kInk{0.1, 0.1, 0.1};
const Rgb kSoftInk{0.35, 0.35, 0.35};

double TotalKm(const ProfileFigures& f) {
  return f.span1Km + f.span2Km + f.span3Km;
}

bool Known(double x) {
  return std::isfinite(x);
}

std::string WithUnit(double value, int decimals, const char* unit) {
  return Readable(value, decimals) + unit;
}

/// The vertical scale in words: "exaggerated x50", or true scale.
std::string ScaleText(double exaggeration) {
  if (std::fabs(exaggeration - 1) < 1e-9) return "Heights and distances to the same scale";
  const int decimals = exaggeration >= 10 ? 0 : exaggeration >= 1 ? 1 : 3;
  std::string factor =
      exaggeration >= 1e-3 ? Readable(exaggeration, decimals) : Scientific(exaggeration, 1);
  if (factor.size() > 2 && factor.ends_with(".0")) factor.resize(factor.size() - 2);
  return exaggeration > 1 ? "Vertical scale exaggerated \u00d7" + factor
                          : "Vertical scale \u00d7" + factor + " of horizontal";
}

struct TopLabel {
  const char* name;
  double km, heightMetres, marginMetres;
  EdgeFigures edge;
};

std::vector<std::string> LabelLines(const ProfileFigures& f, const TopLabel& top) {
  std::vector<std::string> lines = {top.name, "height " + WithUnit(top.heightMetres, 1, " m"),
                                    "margin " + WithUnit(top.marginMetres, 1, " m")};
  if (Known(top.edge.lossDb) && Known(top.edge.angleDeg)) {
    lines.push_back(WithUnit(top.edge.lossDb, 1, " dB") + " through " +
                    WithUnit(top.edge.angleDeg, 1, "\u00b0"));
  } else if (Known(top.edge.lossDb)) {
    lines.push_back(WithUnit(top.edge.lossDb, 1, " dB"));
  } else if (Known(top.edge.angleDeg)) {
    lines.push_back("bent through " + WithUnit(top.edge.angleDeg, 1, "\u00b0"));
  } else {
    lines.push_back("no loss of its own");
  }
  if (f.kFactor) {
    lines.push_back(
        "Earth bulge " +
        WithUnit(methods::EarthBulgeMetres(top.km, TotalKm(f) - top.km, *f.kFactor), 1, " m"));
  }
  return lines;
}

double BoxWidth(cairo_t* cr, const std::vector<std::string>& lines, double s) {
  double width = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetFont(cr, m::kFont * s, i == 0);
    width = std::max(width, TextWidth(cr, lines[i]));
  }
  return width + 2 * m::kBoxPad * s;
}

void DrawBox(cairo_t* cr, const Rect& box, const std::vector<std::string>& lines, double s) {
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  ApplyPen(cr, style::kLeader, s);
  cairo_stroke(cr);
  SetColour(cr, kInk);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetFont(cr, m::kFont * s, i == 0);
    DrawText(cr, box.x + m::kBoxPad * s, box.y + m::kBoxPad * s + i * m::kFont * m::kLineHeight * s,
             lines[i], Align::kLeft, VAlign::kTop);
  }
}

void DrawLeader(cairo_t* cr, const ProfileLayout& l, const Rect& box, const TopLabel& top) {
  const double x = l.X(top.km), yApex = l.Y(top.heightMetres) - 5 * l.scale;
  if (yApex <= box.Bottom()) return;
  ApplyPen(cr, style::kLeader, l.scale);
  cairo_move_to(cr, std::clamp(x, box.x, box.Right()), box.Bottom());
  cairo_line_to(cr, x, yApex);
  cairo_stroke(cr);
}

/// A short sample of a pen, as in the legend.
void DrawPenSample(cairo_t* cr, double x, double y, double length, const Pen& pen, double s) {
  StrokeLine(cr, x, y, x + length, y, pen, s);
}

}  // namespace

void DrawTitle(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const double y = (m::kPad + m::kTitleBand / 2 - 2) * s;
  SetColour(cr, kInk);
  SetFont(cr, m::kTitleFont * s, true);
  const std::string title = "Path profile";
  DrawText(cr, l.frame.x, y, title, Align::kLeft, VAlign::kMiddle);
  std::string detail;
  if (!f.methodName.empty()) detail += "method " + f.methodName;
  if (Known(f.frequencyMhz))
    detail += (detail.empty() ? "" : ", ") + WithUnit(f.frequencyMhz, 2, " MHz");
  const double titleWidth = TextWidth(cr, title);
  SetFont(cr, m::kFont * s, true);
  const std::string scale = ScaleText(l.exaggeration);
  const double scaleLeft = l.frame.Right() - TextWidth(cr, scale);
  DrawText(cr, l.frame.Right(), y, scale, Align::kRight, VAlign::kMiddle);
  // The detail takes what room the title and the scale leave, cut short if need be.
  SetFont(cr, m::kTitleFont * s);
  const double detailX = l.frame.x + titleWidth + 12 * s;
  detail = FitText(cr, detail, scaleLeft - 12 * s - detailX);
  if (!detail.empty()) DrawText(cr, detailX, y, detail, Align::kLeft, VAlign::kMiddle);
}

void DrawAxes(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const Rect& frame = l.frame;
  const double totalKm = TotalKm(f);
  const double groundY = frame.Bottom() - m::kGroundBand * s;
  const double highestMetres = (l.lineY - frame.y) / l.pointsPerMetre;

  cairo_save(cr);
  cairo_set_line_width(cr, 0.6 * s);
  SetFont(cr, m::kSmallFont * s);
  const ScaledTicks distanceTicks = ScaledLinearTicks(0, totalKm, 8);
  // A label that would run into the one before it, or off the picture, is left out.
  double lastRight = -HUGE_VAL;
  const double pageRight = frame.Right() + m::kPad * s;
  for (const Tick& tick : distanceTicks.ticks) {
    const double x = l.X(tick.value);
    SetColour(cr, style::kGrid);
    StrokeLine(cr, x, frame.y, x, frame.Bottom(), {style::kGrid, 0.6}, s);
    StrokeLine(cr, x, frame.Bottom(), x, frame.Bottom() + 4 * s, {kSoftInk, 0.8}, s);
    const double half = TextWidth(cr, tick.label) / 2;
    if (x - half < lastRight + 6 * s || x - half < 0 || x + half > pageRight) continue;
    SetColour(cr, kInk);
    DrawText(cr, x, frame.Bottom() + 6 * s, tick.label, Align::kCentre, VAlign::kTop);
    lastRight = x + half;
  }
  const ScaledTicks heightTicks = ScaledLinearTicks(l.groundMetres, highestMetres, 7);
  for (const Tick& tick : heightTicks.ticks) {
    const double y = l.Y(tick.value);
    if (y > groundY + 0.5) continue;
    StrokeLine(cr, frame.x, y, frame.Right(), y, {style::kGrid, 0.6}, s);
    StrokeLine(cr, frame.x - 4 * s, y, frame.x, y, {kSoftInk, 0.8}, s);
    SetColour(cr, kInk);
    DrawText(cr, frame.x - 6 * s, y, tick.label, Align::kRight, VAlign::kMiddle);
  }
  cairo_rectangle(cr, frame.x, frame.y, frame.width, frame.height);
  ApplyPen(cr, {kSoftInk, 0.8}, s);
  cairo_stroke(cr);

  SetColour(cr, kInk);
  SetFont(cr, m::kFont * s);
  const auto unit = [](const std::string& factor, const char* name) {
    return " (" + (factor.empty() ? "" : factor + " ") + name + ")";
  };
  DrawText(cr, frame.x + frame.width / 2, frame.Bottom() + 21 * s,
           "Horizontal distance from Tx" + unit(distanceTicks.factor, "km"), Align::kCentre,
           VAlign::kTop);
  DrawTurnedText(cr, (m::kPad + 4) * s, (frame.y + groundY) / 2, -std::numbers::pi / 2,
                 FitText(cr, "Height above the Tx\u2013Rx line" + unit(heightTicks.factor, "m"),
                         groundY - frame.y),
                 Align::kCentre, VAlign::kTop);
  cairo_restore(cr);
}

void DrawSpans(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const double y = l.frame.Bottom() - 10 * s;
  const double edges[] = {0, f.span1Km, f.span1Km + f.span2Km, TotalKm(f)};
  const double spans[] = {f.span1Km, f.span2Km, f.span3Km};
  const double slants[] = {f.slant1Km, f.slant2Km, f.slant3Km};
  const char* const names[] = {"D1 ", "D2 ", "D3 "};
  const Pen& pen = style::kDimension;
  SetFont(cr, m::kSmallFont * s);
  for (int i = 0; i < 3; ++i) {
    const double x0 = l.X(edges[i]), x1 = l.X(edges[i + 1]);
    StrokeLine(cr, x0, y, x1, y, pen, s);
    StrokeLine(cr, x0, y - 4 * s, x0, y + 4 * s, pen, s);
    StrokeLine(cr, x1, y - 4 * s, x1, y + 4 * s, pen, s);
    // D1..D3 are the slant distances as entered; without them, the horizontal span.
    const std::string value = WithUnit(Known(slants[i]) ? slants[i] : spans[i], 3, " km");
    std::string label = Known(slants[i]) ? names[i] + value : value;
    if (TextWidth(cr, label) > x1 - x0 - 4 * s) label = value;
    if (TextWidth(cr, label) > x1 - x0 - 4 * s) continue;  // the distance axis tells it
    SetColour(cr, kInk);
    DrawText(cr, (x0 + x1) / 2, y - 3 * s, label, Align::kCentre, VAlign::kBottom);
  }
}

void DrawTopLabels(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const TopLabel tops[] = {
      {"1st obstruction", f.span1Km, f.h1Metres, f.margin1Metres, f.edge1},
      {"2nd obstruction", f.span1Km + f.span2Km, f.h2Metres, f.margin2Metres, f.edge2}};
  const double height = m::LabelBoxHeight(f.kFactor.has_value()) * s;
  const double left = l.frame.x + 4 * s, right = l.frame.Right() - 4 * s;
  // The boxes stand just over the highest thing drawn, or at the frame's top.
  const double totalKm = TotalKm(f);
  double highest = std::max({0.0, f.h1Metres, f.h2Metres});
  if (std::isfinite(f.wavelengthMetres) && f.wavelengthMetres > 0) {
    highest = std::max(highest, FresnelRadiusMetres(totalKm / 2, totalKm, f.wavelengthMetres));
  }
  const double top = std::max(l.frame.y + 6 * s, l.Y(highest) - m::kLeaderRoom * s - height);
  Rect boxes[2];
  std::vector<std::string> lines[2];
  for (int i = 0; i < 2; ++i) {
    lines[i] = LabelLines(f, tops[i]);
    const double width = BoxWidth(cr, lines[i], s);
    // The first box stands to the left of its top, the second to the right of its own,
    // so that they part however close the tops are.
    const double x = i == 0 ? l.X(tops[i].km) + 12 * s - width : l.X(tops[i].km) - 12 * s;
    boxes[i] = {std::clamp(x, left, std::max(left, right - width)), top, width, height};
  }
  // Tops too close for that: the boxes part at the middle between them, and stack only
  // when the frame's edge leaves no room.
  const double gap = 6 * s;
  if (boxes[0].Right() + gap > boxes[1].x) {
    const double middle = (l.X(tops[0].km) + l.X(tops[1].km)) / 2;
    boxes[0].x = std::max(left, middle - gap / 2 - boxes[0].width);
    boxes[1].x = std::min(boxes[0].Right() + gap, std::max(left, right - boxes[1].width));
    if (boxes[0].Right() + gap > boxes[1].x) boxes[1].y = boxes[0].Bottom() + gap;
  }
  for (int i = 0; i < 2; ++i) {
    DrawLeader(cr, l, boxes[i], tops[i]);
    DrawBox(cr, boxes[i], lines[i], s);
  }
}

void DrawLegend(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const double y = l.frame.Bottom() + (m::kXAxisBand + m::kLegendBand / 2) * s;
  const double sample = 26 * s;
  double x = l.frame.x;
  SetFont(cr, m::kSmallFont * s);
  auto item = [&](const std::string& text) {
    SetColour(cr, kInk);
    DrawText(cr, x + sample + 5 * s, y, text, Align::kLeft, VAlign::kMiddle);
    x += sample + 5 * s + TextWidth(cr, text) + 18 * s;
  };
  DrawPenSample(cr, x, y, sample, style::kLineOfSight, s);
  item("Tx\u2013Rx line");
  DrawPenSample(cr, x, y, sample, style::kConstruction, s);
  item("construction lines");
  StrokeLine(cr, x + sample / 2, y - 6 * s, x + sample / 2, y + 6 * s, style::kMargin, s);
  StrokeLine(cr, x + sample / 2 - 3.5 * s, y - 6 * s, x + sample / 2 + 3.5 * s, y - 6 * s,
             style::kMargin, s);
  StrokeLine(cr, x + sample / 2 - 3.5 * s, y + 6 * s, x + sample / 2 + 3.5 * s, y + 6 * s,
             style::kMargin, s);
  item("margin of a top over its line");
  if (std::isfinite(f.wavelengthMetres) && f.wavelengthMetres > 0) {
    cairo_rectangle(cr, x, y - 5 * s, sample, 10 * s);
    SetColour(cr, style::kFresnelFill);
    cairo_fill(cr);
    DrawPenSample(cr, x, y - 5 * s, sample, style::kFresnelOutline, s);
    DrawPenSample(cr, x, y + 5 * s, sample, style::kFresnelOutline, s);
    item("1st Fresnel zone");
  }
  if (f.kFactor) {
    DrawPenSample(cr, x, y, sample, style::kBulge, s);
    item("Earth bulge, k = " + Readable(*f.kFactor, 2));
  }
}

void DrawResults(cairo_t* cr, const ProfileLayout& l, const ProfileFigures& f) {
  const double s = l.scale;
  const double y = l.frame.Bottom() + (m::kXAxisBand + m::kLegendBand + m::kResultsBand / 2) * s;
  struct Figure {
    const char* name;
    double db;
  };
  const Figure figures[] = {{"Basic path loss ", f.basicLossDb},
                            {"Total loss between antennas ", f.totalLossDb},
                            {"Overall loss Tx output to Rx input ", f.overallLossDb}};
  double x = l.frame.x;
  for (const Figure& figure : figures) {
    if (!Known(figure.db)) continue;
    SetColour(cr, kInk);
    SetFont(cr, m::kFont * s);
    DrawText(cr, x, y, figure.name, Align::kLeft, VAlign::kMiddle);
    x += TextWidth(cr, figure.name);
    SetFont(cr, m::kFont * s, true);
    const std::string value = WithUnit(figure.db, 1, " dB");
    DrawText(cr, x, y, value, Align::kLeft, VAlign::kMiddle);
    x += TextWidth(cr, value) + 26 * s;
  }
}

}  // namespace pictures::profile_parts
