#include "pictures/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "methods/path_helpers.h"
#include "pictures/profile_metrics.h"
#include "pictures/profile_parts.h"

namespace pictures {
namespace {

namespace style = profile_style;
constexpr int kCurveSamples = 160;

struct Scene {
  const ProfileLayout& layout;
  const ProfileFigures& f;
  double totalKm;
  double s;

  double Bulge(double km) const {
    return f.kFactor ? methods::EarthBulgeMetres(km, totalKm - km, *f.kFactor) : 0;
  }
  double GroundY(double km) const { return layout.Y(layout.groundMetres + Bulge(km)); }
  bool HasZone() const { return std::isfinite(f.wavelengthMetres) && f.wavelengthMetres > 0; }
  double Radius(double km) const { return FresnelRadiusMetres(km, totalKm, f.wavelengthMetres); }
};

/// Traces y = height(km) from Tx to Rx, in `sign` times the zone's radius or along the ground.
template <typename HeightOf>
void TraceAlongPath(cairo_t* cr, const Scene& scene, HeightOf heightOf, bool reverse) {
  for (int i = 0; i <= kCurveSamples; ++i) {
    const double km = scene.totalKm * (reverse ? kCurveSamples - i : i) / kCurveSamples;
    cairo_line_to(cr, scene.layout.X(km), scene.layout.Y(heightOf(km)));
  }
}

void TraceZone(cairo_t* cr, const Scene& scene) {
  cairo_new_path(cr);
  TraceAlongPath(
      cr, scene, [&](double km) { return scene.Radius(km); }, false);
  TraceAlongPath(
      cr, scene, [&](double km) { return -scene.Radius(km); }, true);
  cairo_close_path(cr);
}

void FillZone(cairo_t* cr, const Scene& scene) {
  if (!scene.HasZone()) return;
  TraceZone(cr, scene);
  SetColour(cr, style::kFresnelFill);
  cairo_fill(cr);
}

void OutlineZone(cairo_t* cr, const Scene& scene) {
  if (!scene.HasZone()) return;
  TraceZone(cr, scene);
  ApplyPen(cr, style::kFresnelOutline, scene.s);
  cairo_stroke(cr);
}

void DrawGround(cairo_t* cr, const Scene& scene) {
  const ProfileLayout& l = scene.layout;
  const double groundOf = l.groundMetres;
  cairo_new_path(cr);
  TraceAlongPath(
      cr, scene, [&](double km) { return groundOf + scene.Bulge(km); }, false);
  cairo_line_to(cr, l.frame.Right(), scene.GroundY(scene.totalKm));
  cairo_line_to(cr, l.frame.Right(), l.frame.Bottom());
  cairo_line_to(cr, l.frame.x, l.frame.Bottom());
  cairo_line_to(cr, l.frame.x, scene.GroundY(0));
  cairo_close_path(cr);
  SetColour(cr, style::kGroundFill);
  cairo_fill(cr);

  cairo_move_to(cr, l.frame.x, scene.GroundY(0));
  TraceAlongPath(
      cr, scene, [&](double km) { return groundOf + scene.Bulge(km); }, false);
  cairo_line_to(cr, l.frame.Right(), scene.GroundY(scene.totalKm));
  ApplyPen(cr, scene.f.kFactor ? style::kBulge : style::kFlatGround, scene.s);
  cairo_stroke(cr);
}

/// Half the width of a top's wedge at its foot, in points.
double WedgeHalfWidth(const Scene& scene) {
  const ProfileFigures& f = scene.f;
  const double narrowest = std::min({f.span1Km, f.span2Km, f.span3Km}) * scene.layout.pointsPerKm;
  return std::clamp(0.3 * narrowest, 1.5 * scene.s, 11 * scene.s);
}

void DrawTop(cairo_t* cr, const Scene& scene, double km, double heightMetres) {
  const ProfileLayout& l = scene.layout;
  const double x = l.X(km), halfWidth = WedgeHalfWidth(scene);
  const double footKm = halfWidth / l.pointsPerKm;
  cairo_new_path(cr);
  cairo_move_to(cr, x - halfWidth, scene.GroundY(km - footKm) + 1);
  cairo_line_to(cr, x, l.Y(heightMetres));
  cairo_line_to(cr, x + halfWidth, scene.GroundY(km + footKm) + 1);
  cairo_close_path(cr);
  SetColour(cr, style::kTopFill);
  cairo_fill_preserve(cr);
  ApplyPen(cr, style::kTopOutline, scene.s);
  cairo_stroke(cr);
}

void DrawLines(cairo_t* cr, const Scene& scene) {
  const ProfileLayout& l = scene.layout;
  const ProfileFigures& f = scene.f;
  const double top1Km = f.span1Km, top2Km = f.span1Km + f.span2Km;
  StrokeLine(cr, l.X(0), l.Y(0), l.X(top2Km), l.Y(f.h2Metres), style::kConstruction, scene.s);
  StrokeLine(cr, l.X(top1Km), l.Y(f.h1Metres), l.X(scene.totalKm), l.Y(0), style::kConstruction,
             scene.s);
  StrokeLine(cr, l.X(0), l.Y(0), l.X(scene.totalKm), l.Y(0), style::kLineOfSight, scene.s);
}

void DrawArrowHead(cairo_t* cr, double x, double y, double direction, double size) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - size * 0.45, y - direction * size);
  cairo_line_to(cr, x + size * 0.45, y - direction * size);
  cairo_close_path(cr);
  cairo_fill(cr);
}

/// A vertical dimension from the top's construction line up (or down) to the top, just
/// beside the top so that the top itself stays visible.
void DrawMargin(cairo_t* cr, const Scene& scene, double km, double heightMetres,
                double lineMetres) {
  const ProfileLayout& l = scene.layout;
  const double x = l.X(km) + 7 * scene.s;
  const double yTop = l.Y(heightMetres), yLine = l.Y(lineMetres);
  const double tick = 3.5 * scene.s;
  StrokeLine(cr, x - tick, yTop, x + tick, yTop, style::kMargin, scene.s);
  StrokeLine(cr, x - tick, yLine, x + tick, yLine, style::kMargin, scene.s);
  const double length = std::fabs(yLine - yTop), head = 4.5 * scene.s;
  if (length < 2.5 * head) return;                 // too short for arrows: the two ticks say it
  const double direction = yTop < yLine ? -1 : 1;  // -1: the top stands above its line
  StrokeLine(cr, x, yLine + direction * head, x, yTop - direction * head, style::kMargin, scene.s);
  DrawArrowHead(cr, x, yTop, direction, head);
  DrawArrowHead(cr, x, yLine, -direction, head);
}

void DrawMargins(cairo_t* cr, const Scene& scene) {
  const ProfileFigures& f = scene.f;
  const double top1Km = f.span1Km, top2Km = f.span1Km + f.span2Km;
  // Top 1 against the line Tx to top 2; top 2 against the line top 1 to Rx.
  const double line1 = top2Km > 0 ? f.h2Metres * top1Km / top2Km : 0;
  const double rest = scene.totalKm - top1Km;
  const double line2 = rest > 0 ? f.h1Metres * f.span3Km / rest : 0;
  DrawMargin(cr, scene, top1Km, f.h1Metres, line1);
  DrawMargin(cr, scene, top2Km, f.h2Metres, line2);
}

void DrawAntenna(cairo_t* cr, const Scene& scene, double km, const char* name) {
  const ProfileLayout& l = scene.layout;
  const double x = l.X(km), y = l.Y(0);
  StrokeLine(cr, x, scene.GroundY(km), x, y, style::kMast, scene.s);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 3.2 * scene.s, 0, 2 * std::numbers::pi);
  SetColour(cr, {0, 0, 0});
  cairo_fill(cr);
  SetFont(cr, profile_metrics::kFont * scene.s, true);
  DrawText(cr, x, y - 7 * scene.s, name, Align::kCentre, VAlign::kBottom);
}

void DrawScene(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f) {
  const Scene scene{layout, f, f.span1Km + f.span2Km + f.span3Km, layout.scale};
  cairo_save(cr);
  cairo_rectangle(cr, layout.frame.x, layout.frame.y, layout.frame.width, layout.frame.height);
  cairo_clip(cr);
  FillZone(cr, scene);
  DrawGround(cr, scene);
  DrawTop(cr, scene, f.span1Km, f.h1Metres);
  DrawTop(cr, scene, f.span1Km + f.span2Km, f.h2Metres);
  OutlineZone(cr, scene);
  DrawLines(cr, scene);
  DrawMargins(cr, scene);
  DrawAntenna(cr, scene, 0, "Tx");
  DrawAntenna(cr, scene, scene.totalKm, "Rx");
  cairo_restore(cr);
}

void DrawUndrawable(cairo_t* cr, double widthPt, double heightPt) {
  const double s = std::max(std::min(widthPt / profile_metrics::kReferenceWidth,
                                     heightPt / profile_metrics::kReferenceHeight),
                            0.1);
  SetColour(cr, {0.2, 0.2, 0.2});
  SetFont(cr, profile_metrics::kTitleFont * s);
  DrawText(cr, widthPt / 2, heightPt / 2, "This path cannot be drawn: its figures are not finite.",
           Align::kCentre, VAlign::kMiddle);
}

}  // namespace

void DrawProfile(cairo_t* cr, double widthPt, double heightPt, const ProfileFigures& figures) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, widthPt, heightPt);
  SetColour(cr, style::kBackground);
  cairo_fill(cr);
  const ProfileLayout layout = LayOutProfile(widthPt, heightPt, figures);
  if (!layout.drawable) {
    DrawUndrawable(cr, widthPt, heightPt);
  } else {
    profile_parts::DrawAxes(cr, layout, figures);
    DrawScene(cr, layout, figures);
    profile_parts::DrawSpans(cr, layout, figures);
    profile_parts::DrawTopLabels(cr, layout, figures);
    profile_parts::DrawTitle(cr, layout, figures);
    profile_parts::DrawLegend(cr, layout, figures);
    profile_parts::DrawResults(cr, layout, figures);
  }
  cairo_restore(cr);
}

}  // namespace pictures
