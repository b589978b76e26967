#pragma once

// The silent corrections that keep entered and stepped values inside the domain the
// engine needs. The data-entry prompts and the results pass both call these, so each
// bound is written once.
namespace bounds {

inline constexpr double kLeastSlantDistance = 0.001;     ///< km
inline constexpr double kHeightCeilingFactor = 999.999;  ///< m of height per km of slant distance
inline constexpr double kZeroHeightSubstitute = 0.0001;  ///< m, replaces a height of exactly 0
inline constexpr double kLeastFrequency = 0.01;          ///< MHz
inline constexpr double kLeastGain = 0.1;                ///< numerical power gain

/// A slant distance below 0.001 km becomes 0.001 km.
double SlantDistance(double km);

/// A height is held just below the slant distance it lies on (999.999 m per km, not
/// 1000, which would make them equal), above minus that same figure, and a height of
/// exactly 0 becomes 0.0001 m.
double Height(double metres, double slantKm);

/// A frequency below 0.01 MHz becomes 0.01 MHz.
double Frequency(double mhz);

/// A numerical power gain below 0.1 becomes 0.1.
double Gain(double gain);

/// The slant distance between the tops is never shorter than their height difference:
/// a D2 below |H1 - H2| / 999.999 km becomes that value. Applied after both heights.
double TopsDistance(double d2Km, double h1Metres, double h2Metres);

}  // namespace bounds
