#pragma once

#include <string_view>

#include "numeric/constants.h"

// The quantities the command line shows beside the diffraction methods: Earth bulge,
// Fresnel clearance and free-space loss. The wavelength is c/f throughout, as in the methods.
namespace methods {

using numeric::kEarthRadiusKm;
using numeric::kLightMetresPerSecond;

/// c / f, in metres, for a frequency in MHz.
double WavelengthMetres(double frequencyMhz);

/// How far the Earth rises at a point dTxKm and dRxKm from the two antennas above the
/// chord between them, for an effective Earth radius kFactor x 6371 km:
/// 1000 dTx dRx / (2 kFactor a), in metres. Held at the largest double beyond the range.
double EarthBulgeMetres(double dTxKm, double dRxKm, double kFactor);

/// The radius of the first Fresnel zone, sqrt(lambda dTx dRx / (dTx + dRx)), in metres,
/// at a point dTxKm and dRxKm from the two antennas.
double FirstFresnelRadiusMetres(double dTxKm, double dRxKm, double frequencyMhz);

/// The same radius for a wavelength in metres.
double FresnelZoneRadiusMetres(double dTxKm, double dRxKm, double wavelengthMetres);

/// The clearance of a top as a fraction of the Fresnel radius there: minus its height
/// above the line between the antennas divided by the radius. 1 is a top one radius below
/// the line, 0 a grazing one, a negative fraction an obstructing one.
double ClearanceFraction(double heightMetres, double fresnelRadiusMetres);

enum class Clearance { Clear, Partial, Obstructed };

/// Clear at 0.6 or more of the radius, partial from 0 up to 0.6, obstructed below 0.
Clearance ClearanceVerdict(double fraction);

/// "clear", "partial" or "obstructed".
std::string_view NameOf(Clearance verdict);

/// The basic free-space loss 20 log10(4 pi d / lambda) over pathKm, in dB.
double FreeSpaceLossDb(double pathKm, double frequencyMhz);

}  // namespace methods
