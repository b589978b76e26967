#include "elevation/elevation_profile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "elevation/elevation_error.h"
#include "elevation/geodesic_path.h"

namespace elevation {

namespace {

// A value kept to `perUnit` steps per unit: the double nearest to a whole number of steps,
// so that its shortest text is that decimal and reads back to the same double.
double KeptTo(double value, double perUnit) {
  return std::round(value * perUnit) / perUnit;
}

std::string KmText(double km) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, km, std::chars_format::fixed, 3).ptr;
  return std::string(text, end);
}

}  // namespace

double StepFor(const ElevationRasters& rasters, const ProfileRequest& request) {
  if (request.stepM) {
    if (!(*request.stepM > 0) || !std::isfinite(*request.stepM))
      throw ElevationError(ElevationFault::kBadSites, "the step must be above 0 m");
    return *request.stepM;
  }
  const std::optional<double> pixel =
      rasters.FinestPixelSizeM(GeodesicMiddle(request.tx, request.rx));
  if (!pixel)
    throw ElevationError(ElevationFault::kBadSites,
                         "no raster reaches the path's middle to take a step from; give one");
  return std::max(*pixel, kShortestDefaultStepM);
}

ElevationProfile ExtractProfile(const ElevationRasters& rasters, const ProfileRequest& request) {
  CheckSites(request.tx, request.rx, request.siteNames);
  const GeodesicSamples samples = SampleGeodesic(request.tx, request.rx, StepFor(rasters, request));
  const std::vector<std::optional<double>> heights = rasters.HeightsAt(samples.points);

  ElevationProfile profile;
  profile.lengthM = samples.lengthM;
  profile.spacingM = samples.spacingM;
  profile.points.resize(samples.points.size());
  for (std::size_t i = 0; i < samples.points.size(); ++i) {
    ProfilePoint& point = profile.points[i];
    const double distanceM = i + 1 == samples.points.size()
                                 ? samples.lengthM
                                 : samples.spacingM * static_cast<double>(i);
    point.distanceKm = std::round(distanceM * 1000) / 1e6;  // whole millimetres, in km
    point.latDeg = KeptTo(samples.points[i].latDeg, 1e9);
    point.lonDeg = KeptTo(samples.points[i].lonDeg, 1e9);
    point.isVoid = !heights[i];
    point.heightM =
        point.isVoid ? std::numeric_limits<double>::quiet_NaN() : KeptTo(*heights[i], 1e3);
    if (point.isVoid) ++profile.voidPoints;
  }
  if (request.fillLinear && profile.voidPoints > 0)
    profile.filledPoints = FillVoids(profile.points, request.maxGapM, profile.unfilledVoids);
  return profile;
}

std::size_t FillVoids(std::vector<ProfilePoint>& points, double maxGapM,
                      std::vector<std::string>& unfilled) {
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < points.size()) {
    if (!std::isnan(points[i].heightM)) {
      ++i;
      continue;
    }
    const std::size_t first = i;  // the run of voids is [first, end)
    std::size_t end = first;
    while (end < points.size() && std::isnan(points[end].heightM)) ++end;
    i = end;
    const bool bounded = first > 0 && end < points.size();
    const double fromKm = points[first > 0 ? first - 1 : first].distanceKm;
    const double toKm = points[end < points.size() ? end : end - 1].distanceKm;
    // Compared in whole millimetres, the distances' own resolution.
    if (!bounded || std::round((toKm - fromKm) * 1e6) > maxGapM * 1000) {
      unfilled.push_back(KmText(fromKm) + " to " + KmText(toKm) + " km");
      continue;
    }
    const ProfilePoint& before = points[first - 1];
    const ProfilePoint& after = points[end];
    for (std::size_t k = first; k < end; ++k) {
      const double t =
          (points[k].distanceKm - before.distanceKm) / (after.distanceKm - before.distanceKm);
      points[k].heightM = KeptTo(before.heightM + t * (after.heightM - before.heightM), 1e3);
      ++filled;
    }
  }
  return filled;
}

}  // namespace elevation
