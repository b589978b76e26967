#pragma once

#include "terrain/profile.h"

// The diffraction loss of a smooth spherical Earth, as ITU-R P.452-17 section 4.2.2 (and
// P.526's complete method) give it: the first term of the residue series over land and
// over sea, weighted by the share of the path over sea, and scaled down where the path
// is within the horizon.
namespace terrain {

/// The ground's electrical constants.
struct Ground {
  double relativePermittivity = 0;
  double conductivitySiemensPerMetre = 0;
};

inline constexpr Ground kLand{22, 0.003};
inline constexpr Ground kSea{80, 5};

/// The smooth-Earth path: its length, the antennas above the smooth surface, the
/// effective radius, the frequency and the polarisation.
struct SmoothPath {
  double lengthKm = 0;
  double txMetres = 0;
  double rxMetres = 0;
  double earthRadiusKm = 0;
  double frequencyMhz = 0;
  double seaFraction = 0;
  Polarisation polarisation = Polarisation::Horizontal;
};

/// The first-term loss Ldft for an effective radius radiusKm, land and sea weighted.
double FirstTermLossDb(const SmoothPath& path, double radiusKm);

/// The spherical-Earth diffraction loss Ldsph, never negative within the horizon.
double SphericalEarthLossDb(const SmoothPath& path);

}  // namespace terrain
