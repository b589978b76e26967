#pragma once

// The rounded figures of the calculator's formulas. Each is kept at the value the
// calculator has always used, not the exact one, because the figures users know from it
// (the worked example's 124.8 dB, 32.96 pico-watts) depend on exactly these values.

#include <cfloat>
#include <numbers>

namespace engine {

/// Wavelength in metres is 300 / MHz: the speed of light rounded to 3e8 m/s.
inline constexpr double kWavelengthMetresMhz = 300;

/// 20 / ln 10 rounded to 8.686: decibels of a field ratio per neper (20 log10 x = 8.686 ln x).
inline constexpr double kFieldDbPerNeper = 8.686;

/// 10 / ln 10 rounded to 4.343: decibels of a power ratio per neper, for the gains.
inline constexpr double kPowerDbPerNeper = 4.343;

/// 10 / ln 10 rounded to 4.34294 where the overall loss is turned back into a power
/// ratio: a finer rounding than the gains', and the received figures depend on it.
inline constexpr double kPowerDbPerNeperFine = 4.34294;

/// Knife-edge loss at grazing incidence in the approximation J(v), dB.
inline constexpr double kGrazingLossDb = 6.9;

/// The shift of v in J(v) = 6.9 + 20 log10(sqrt((v - 0.1)^2 + 1) + v - 0.1).
inline constexpr double kParameterShift = 0.1;

/// The height difference, m, that stands in for two tops of exactly equal height, so that
/// the slope between them has a sign. Ten times smaller than the 0.0001 m that replaces a
/// single height of 0: that one keeps a top off the line between the antennas, this one
/// only tips the line between the tops, and both are far below any height a user means.
inline constexpr double kLevelTopsDifferenceMetres = 0.00001;

inline constexpr double kMetresPerKm = 1000;

/// Free-space field strength E = sqrt(30 P G) / d: 30 ohms is the free-space impedance
/// over 4 pi (120 pi / 4 pi).
inline constexpr double kFieldImpedanceFactor = 30;

/// Picowatts per watt.
inline constexpr double kPicowattsPerWatt = 1e12;

/// The receiver's input resistance, ohms.
inline constexpr double kReceiverOhms = 50;

/// A margin no larger than this fraction of the heights it is computed from (64 units in
/// the last place) is rounding noise and counts as exactly 0. On ordinary paths the
/// noise stays below 3 units; a top typed exactly on its line gives under 1.
inline constexpr double kMarginRoundingFraction = 64 * DBL_EPSILON;

/// Where a line's height is ill-conditioned, its rounding error reaches about half the
/// conditioning times the roundoff (seen on paths made collinear by the bounds); eight
/// times that is taken as noise. The conditioning is worked out only for margins below
/// the screen's fraction of the heights: legs up to the bounds' 999.999 m per km keep
/// the noise three orders below it, and only a negative height within a millionth of its
/// slant distance, steeper still, is cut off there.
inline constexpr double kConditionedRoundingFraction = 8 * DBL_EPSILON;
inline constexpr double kConditionedMarginScreen = 1e-6;

/// Degrees per radian, as the results have always been converted (not 180/pi).
inline constexpr double kDegreesPerRadian = 57.2958;

}  // namespace engine
