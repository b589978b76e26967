#pragma once

// The figures of the calculator's own formulas: the knife-edge approximation, and the
// tolerances of its construction. The constants and rounded unit factors it shares with
// the other libraries are numeric/constants.h's, named here for the engine.

#include <cfloat>
#include <numbers>

#include "numeric/constants.h"

namespace engine {

using numeric::kMetresPerKm;
using numeric::kPicowattsPerWatt;
using numeric::kReceiverOhms;
using numeric::screen::kDegreesPerRadian;
using numeric::screen::kFieldDbPerNeper;
using numeric::screen::kPowerDbPerNeper;
using numeric::screen::kPowerDbPerNeperFine;
using numeric::screen::kWavelengthMetresMhz;

/// Knife-edge loss at grazing incidence in the approximation J(v), dB.
inline constexpr double kGrazingLossDb = 6.9;

/// The shift of v in J(v) = 6.9 + 20 log10(sqrt((v - 0.1)^2 + 1) + v - 0.1).
inline constexpr double kParameterShift = 0.1;

/// The height difference, m, that stands in for two tops of exactly equal height, so that
/// the slope between them has a sign. Ten times smaller than the 0.0001 m that replaces a
/// single height of 0: that one keeps a top off the line between the antennas, this one
/// only tips the line between the tops, and both are far below any height a user means.
inline constexpr double kLevelTopsDifferenceMetres = 0.00001;

/// Free-space field strength E = sqrt(30 P G) / d: 30 ohms is the free-space impedance
/// over 4 pi (120 pi / 4 pi).
inline constexpr double kFieldImpedanceFactor = 30;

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

}  // namespace engine
