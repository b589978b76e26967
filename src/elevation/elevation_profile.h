#pragma once

#include <optional>
#include <string>
#include <vector>

#include "elevation/elevation_rasters.h"
#include "elevation/geo_point.h"
#include "elevation/geodesic_path.h"

namespace elevation {

/// One point of a profile, kept to the figures a profile file holds: distance to the
/// millimetre, height to the millimetre, latitude and longitude to 1e-9 degree (0.1 mm).
struct ProfilePoint {
  double distanceKm = 0;  ///< along the geodesic from the transmitter
  double heightM = 0;     ///< above sea level; NaN where no raster has a height
  double latDeg = 0;
  double lonDeg = 0;
  bool isVoid = false;  ///< no raster had a height here (also when it was filled)
};

/// A profile along the geodesic between two sites.
struct ElevationProfile {
  std::vector<ProfilePoint> points;
  double lengthM = 0;            ///< the geodesic's length
  double spacingM = 0;           ///< between neighbouring points
  std::size_t voidPoints = 0;    ///< points that no raster gave a height
  std::size_t filledPoints = 0;  ///< of them, the ones filled along the path
  /// With filling asked for, the runs of voids that could not be filled (FillVoids).
  std::vector<std::string> unfilledVoids;
};

/// The default longest gap that may be filled, in metres.
inline constexpr double kDefaultMaxGapM = 500;

/// What to extract.
struct ProfileRequest {
  GeoPoint tx;
  GeoPoint rx;
  std::optional<double> stepM;  ///< nothing: the finest raster's pixel size at the middle
  bool fillLinear = false;      ///< fill voids along the path
  double maxGapM = kDefaultMaxGapM;
  SiteNames siteNames;  ///< what a message about the sites calls them
};

/// The shortest step a profile is sampled at when none is given.
inline constexpr double kShortestDefaultStepM = 1;

/// The step a request is sampled at: its own, or the finest raster's pixel size at the
/// path's middle, at least kShortestDefaultStepM. Throws ElevationError (kBadSites) when
/// no raster can be placed at the middle and no step was given, or the step is not
/// above zero.
double StepFor(const ElevationRasters& rasters, const ProfileRequest& request);

/// The profile of `request` from `rasters`: the sites checked (CheckSites), the geodesic
/// sampled at StepFor, each point's height read, and the voids filled when asked
/// (FillVoids). Voids are left in the profile for the caller to refuse or report.
/// Throws ElevationError: kBadSites, kReadFailed.
ElevationProfile ExtractProfile(const ElevationRasters& rasters, const ProfileRequest& request);

/// Fills each run of void points linearly between the valid points on its two sides,
/// when those are at most `maxGapM` apart; returns the number of points filled. A run
/// that is longer, or that reaches an end of the profile, is left void and named in
/// `unfilled` (one text per run, "12.345 to 12.945 km").
std::size_t FillVoids(std::vector<ProfilePoint>& points, double maxGapM,
                      std::vector<std::string>& unfilled);

}  // namespace elevation
