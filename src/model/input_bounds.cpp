#include "app/input_bounds.h"

#include <cmath>

namespace bounds {

double SlantDistance(double km) {
  return km < kLeastSlantDistance ? kLeastSlantDistance : km;
}

double Height(double metres, double slantKm) {
  const double ceiling = kHeightCeilingFactor * slantKm;
  if (metres > ceiling) metres = ceiling;
  if (metres == 0) metres = kZeroHeightSubstitute;
  if (metres < -ceiling) metres = -ceiling;
  return metres;
}

double Frequency(double mhz) {
  return mhz < kLeastFrequency ? kLeastFrequency : mhz;
}

double Gain(double gain) {
  return gain < kLeastGain ? kLeastGain : gain;
}

double TopsDistance(double d2Km, double h1Metres, double h2Metres) {
  // Divided first, so that two heights near the largest double cannot overflow.
  const double least = std::fabs(h1Metres / kHeightCeilingFactor - h2Metres / kHeightCeilingFactor);
  return d2Km < least ? least : d2Km;
}

}  // namespace bounds
