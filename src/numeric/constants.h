#pragma once

// The physical constants and unit factors, each defined once: the exact values, and next
// to them the rounded ones that the calculator's screen has always used. The screen keeps
// its rounded figures because the figures users know from it (the worked example's
// 124.8 dB, 32.96 pico-watts) depend on exactly them; every other method, the Fresnel
// zones and the Earth's bulge take the exact values.

#include <numbers>

namespace numeric {

inline constexpr double kMetresPerKm = 1000;

/// Picowatts per watt: the screen gives the received power in picowatts and above.
inline constexpr double kPicowattsPerWatt = 1e12;

/// The receiver's input resistance, ohms: the voltage is that across a 50-ohm input.
inline constexpr double kReceiverOhms = 50;

/// The speed of light in vacuum, m/s: exact, by the definition of the metre. The methods
/// and the Fresnel zones take the wavelength c/f.
inline constexpr double kLightMetresPerSecond = 299792458;
inline constexpr double kLightMetresPerMicrosecond = kLightMetresPerSecond / 1e6;

/// The Earth's mean radius, km; an effective Earth of factor k has k times it.
inline constexpr double kEarthRadiusKm = 6371;

/// Decibels of a field ratio and of a power ratio per neper (20 / ln 10, 10 / ln 10),
/// and degrees per radian.
inline constexpr double kFieldDbPerNeper = 20 / std::numbers::ln10;
inline constexpr double kPowerDbPerNeper = 10 / std::numbers::ln10;
inline constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// The screen's rounded figures, for the engine alone.
namespace screen {

/// Wavelength in metres is 300 / MHz: the speed of light rounded to 3e8 m/s.
inline constexpr double kWavelengthMetresMhz = 300;

/// 20 / ln 10 rounded to 8.686: 20 log10 x is taken as 8.686 ln x.
inline constexpr double kFieldDbPerNeper = 8.686;

/// 10 / ln 10 rounded to 4.343, for the gains.
inline constexpr double kPowerDbPerNeper = 4.343;

/// 10 / ln 10 rounded to 4.34294 where the overall loss is turned back into a power
/// ratio: a finer rounding than the gains', and the received figures depend on it.
inline constexpr double kPowerDbPerNeperFine = 4.34294;

/// Degrees per radian as the bending angles have always been converted (not 180/pi).
inline constexpr double kDegreesPerRadian = 57.2958;

}  // namespace screen

// Each rounded figure is its exact value to the digits it gives.
constexpr double Apart(double a, double b) {
  return a > b ? a - b : b - a;
}
static_assert(Apart(screen::kWavelengthMetresMhz, kLightMetresPerMicrosecond) < 0.5);
static_assert(Apart(screen::kFieldDbPerNeper, kFieldDbPerNeper) < 0.0005);
static_assert(Apart(screen::kPowerDbPerNeper, kPowerDbPerNeper) < 0.0005);
static_assert(Apart(screen::kPowerDbPerNeperFine, kPowerDbPerNeper) < 0.000005);
static_assert(Apart(screen::kDegreesPerRadian, kDegreesPerRadian) < 0.00005);

}  // namespace numeric
