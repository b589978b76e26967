#include "methods/path_helpers.h"

#include <cmath>
#include <numbers>

#include "numeric/math.h"

namespace methods {
namespace {

using numeric::HeldFinite;
using numeric::kLightMetresPerMicrosecond;

constexpr double kClearFraction = 0.6;

}  // namespace

double WavelengthMetres(double frequencyMhz) {
  // Divided in MHz, the quotient stays a normal double for every frequency from 0.01 MHz
  // to the largest double, where f in Hz would overflow.
  return kLightMetresPerMicrosecond / frequencyMhz;
}

double EarthBulgeMetres(double dTxKm, double dRxKm, double kFactor) {
  return HeldFinite(dTxKm * (dRxKm / (2 * kFactor * kEarthRadiusKm)) * 1000);
}

double FirstFresnelRadiusMetres(double dTxKm, double dRxKm, double frequencyMhz) {
  return FresnelZoneRadiusMetres(dTxKm, dRxKm, WavelengthMetres(frequencyMhz));
}

double FresnelZoneRadiusMetres(double dTxKm, double dRxKm, double wavelengthMetres) {
  // lambda d1 d2 / (d1 + d2) with d in metres, as two roots so that no product overflows.
  const double harmonicKm = 1 / (1 / dTxKm + 1 / dRxKm);
  return std::sqrt(1000 * wavelengthMetres) * std::sqrt(harmonicKm);
}

double ClearanceFraction(double heightMetres, double fresnelRadiusMetres) {
  return HeldFinite(-heightMetres / fresnelRadiusMetres);
}

Clearance ClearanceVerdict(double fraction) {
  if (fraction >= kClearFraction) return Clearance::Clear;
  if (fraction >= 0) return Clearance::Partial;
  return Clearance::Obstructed;
}

std::string_view NameOf(Clearance verdict) {
  switch (verdict) {
    case Clearance::Clear:
      return "clear";
    case Clearance::Partial:
      return "partial";
    case Clearance::Obstructed:
      return "obstructed";
  }
  return {};
}

double FreeSpaceLossDb(double pathKm, double frequencyMhz) {
  // 4 pi d / lambda = 4 pi 1000 d f / c with d in km, f in MHz, c in m/us; in logarithms,
  // since the product leaves the double range for the longest paths at the highest
  // frequencies.
  const double pathHeldKm = HeldFinite(pathKm);
  return 20 * (std::log10(4 * std::numbers::pi * 1000 / kLightMetresPerMicrosecond) +
               std::log10(pathHeldKm) + std::log10(frequencyMhz));
}

}  // namespace methods
