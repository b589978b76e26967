#include <algorithm>
#include <cmath>

#include "methods/path_helpers.h"
#include "pictures/axis_ticks.h"
#include "pictures/profile_drawing.h"
#include "pictures/profile_metrics.h"

namespace pictures {
namespace {

constexpr int kZoneSamples = 64;  // enough to find the zone's lowest point under the ground

bool Finite(double x) {
  return std::isfinite(x);
}

bool FiguresFinite(const ProfileFigures& f) {
  const bool spans = Finite(f.span1Km) && Finite(f.span2Km) && Finite(f.span3Km) &&
                     f.span1Km >= 0 && f.span2Km >= 0 && f.span3Km >= 0;
  const bool heights = Finite(f.h1Metres) && Finite(f.h2Metres);
  const bool k = !f.kFactor || (Finite(*f.kFactor) && *f.kFactor > 0);
  return spans && heights && k && Finite(f.span1Km + f.span2Km + f.span3Km);
}

double BulgeAt(const ProfileFigures& f, double km, double totalKm) {
  return f.kFactor ? methods::EarthBulgeMetres(km, totalKm - km, *f.kFactor) : 0;
}

bool HasZone(const ProfileFigures& f) {
  return Finite(f.wavelengthMetres) && f.wavelengthMetres > 0;
}

}  // namespace

// The path helpers' Fresnel zone, taken at a distance along the drawn path.
double FresnelRadiusMetres(double km, double totalKm, double wavelengthMetres) {
  if (!(km > 0) || !(km < totalKm)) return 0;
  return methods::FresnelZoneRadiusMetres(km, totalKm - km, wavelengthMetres);
}

ProfileLayout LayOutProfile(double widthPt, double heightPt, const ProfileFigures& f) {
  namespace m = profile_metrics;
  ProfileLayout layout;
  const double s = std::min(widthPt / m::kReferenceWidth, heightPt / m::kReferenceHeight);
  if (!FiguresFinite(f) || !(s > 0) || !Finite(s)) return layout;
  layout.scale = s;
  layout.frame = {(m::kPad + m::kYAxisBand) * s, (m::kPad + m::kTitleBand) * s, 0, 0};
  layout.frame.width = widthPt - layout.frame.x - m::kPad * s;
  layout.frame.height =
      heightPt - layout.frame.y - (m::kPad + m::kXAxisBand + m::kLegendBand + m::kResultsBand) * s;

  const double totalKm = f.span1Km + f.span2Km + f.span3Km;
  const double pathWidth = layout.frame.width - 2 * m::kPathInset * s;
  layout.txX = layout.frame.x + m::kPathInset * s;
  layout.pointsPerKm = pathWidth / totalKm;

  // The heights to show: the tops, the line (0) and the Fresnel zone. The ground is drawn
  // below all of them, the bulge included, so that it never hides any.
  const double top1Km = f.span1Km, top2Km = f.span1Km + f.span2Km;
  double highest = std::max({0.0, f.h1Metres, f.h2Metres});
  double lowestFlat = std::min(
      {0.0, f.h1Metres - BulgeAt(f, top1Km, totalKm), f.h2Metres - BulgeAt(f, top2Km, totalKm)});
  double lowest = std::min({0.0, f.h1Metres, f.h2Metres});
  if (HasZone(f)) {
    for (int i = 1; i < kZoneSamples; ++i) {
      const double km = totalKm * i / kZoneSamples;
      const double r = FresnelRadiusMetres(km, totalKm, f.wavelengthMetres);
      highest = std::max(highest, r);
      lowest = std::min(lowest, -r);
      lowestFlat = std::min(lowestFlat, -r - BulgeAt(f, km, totalKm));
    }
  }
  const double pad = std::max(0.06 * (highest - lowest), 1e-3);
  layout.groundMetres = lowestFlat - pad;

  const bool withBulge = f.kFactor.has_value();
  const double dataTop = layout.frame.y + (m::LabelBoxHeight(withBulge) + m::kLeaderRoom) * s;
  const double dataBottom = layout.frame.Bottom() - m::kGroundBand * s;
  const double fit = (dataBottom - dataTop) / (highest + pad - layout.groundMetres);
  const double horizontalPerMetre = layout.pointsPerKm / 1000;
  layout.exaggeration = NiceFactorAtMost(fit / horizontalPerMetre);
  layout.pointsPerMetre = layout.exaggeration * horizontalPerMetre;
  layout.lineY = dataBottom + layout.groundMetres * layout.pointsPerMetre;

  layout.drawable = pathWidth > 0 && dataBottom > dataTop && Finite(layout.pointsPerKm) &&
                    layout.pointsPerKm > 0 && Finite(fit) && fit > 0 &&
                    Finite(fit / horizontalPerMetre) && Finite(layout.pointsPerMetre) &&
                    layout.pointsPerMetre > 0 && Finite(layout.lineY) &&
                    Finite(layout.groundMetres);
  return layout;
}

}  // namespace pictures
