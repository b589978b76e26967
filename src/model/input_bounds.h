#pragma once

#include <array>
#include <cstdint>

#include "model/path_inputs.h"
#include "numeric/constants.h"

// The silent corrections that keep entered and stepped values inside the domain the
// engine needs. The prompts, the results pass and the command line all go through
// Bound, so each rule and their order are written once.
namespace bounds {

inline constexpr double kLeastSlantDistance = 0.001;     ///< km
inline constexpr double kHeightCeilingFactor = 999.999;  ///< m of height per km of slant distance
inline constexpr double kZeroHeightSubstitute = 0.0001;  ///< m, replaces a height of exactly 0
inline constexpr double kLeastFrequency = 0.01;          ///< MHz
inline constexpr double kLeastGain = 0.1;                ///< numerical power gain
using numeric::kMetresPerKm;

/// Which inputs a call of Bound changed, and what they were before.
struct Corrections {
  std::uint16_t changed = 0;                      ///< one bit per InputField
  std::array<double, kInputFieldCount> before{};  ///< the values as they came in

  bool Any() const { return changed != 0; }
  bool Has(InputField field) const { return (changed >> static_cast<int>(field)) & 1U; }
};

/// Corrects every input in place, in this order: the three slant distances, the heights
/// against the slant distance each lies on, the distance between the tops against their
/// height difference, the frequency and the gains. The power is kept as it is. Applying
/// it twice changes nothing more.
Corrections Bound(PathInputs& inputs);

/// Corrects one input as its prompt does when it is entered: against the values before
/// it only (a height against its slant distance). The distance between the tops is
/// checked against their height difference by Bound, once both heights are final.
void BoundEntered(PathInputs& inputs, InputField field);

/// A slant distance below 0.001 km becomes 0.001 km.
double SlantDistance(double km);

/// A height is held just below the slant distance it lies on (999.999 m per km, not
/// 1000, which would make them equal), and a height of exactly 0 becomes 0.0001 m. A
/// negative height is kept while the path has a solution; one at or below minus the
/// slant distance (-1000 m per km) has none and is held at -999.999 m per km.
double Height(double metres, double slantKm);

/// A frequency below 0.01 MHz becomes 0.01 MHz.
double Frequency(double mhz);

/// A numerical power gain below 0.1 becomes 0.1.
double Gain(double gain);

/// The slant distance between the tops must be longer than their height difference: a D2
/// that is not (D2 <= |H1 - H2| / 1000 km, a path with no solution) is held just above
/// it, at |H1 - H2| / 999.999 km; any longer D2 is kept. Applied after both heights.
double TopsDistance(double d2Km, double h1Metres, double h2Metres);

}  // namespace bounds
