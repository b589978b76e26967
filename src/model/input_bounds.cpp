#include "model/input_bounds.h"

#include <cmath>

namespace bounds {

double SlantDistance(double km) {
  return km < kLeastSlantDistance ? kLeastSlantDistance : km;
}

double Height(double metres, double slantKm) {
  const double ceiling = kHeightCeilingFactor * slantKm;
  if (metres > ceiling) metres = ceiling;
  if (metres == 0) metres = kZeroHeightSubstitute;
  // Compared in kilometres, so that the largest distances cannot overflow.
  if (metres / kMetresPerKm <= -slantKm) metres = -ceiling;
  return metres;
}

double Frequency(double mhz) {
  return mhz < kLeastFrequency ? kLeastFrequency : mhz;
}

double Gain(double gain) {
  return gain < kLeastGain ? kLeastGain : gain;
}

double TopsDistance(double d2Km, double h1Metres, double h2Metres) {
  // The height difference in kilometres exactly as the engine forms it (in metres first,
  // and from the kilometre heights only where the metre difference overflows), so that
  // every D2 kept here gives the engine a leg it can solve.
  const double differenceMetres = h1Metres - h2Metres;
  const double differenceKm = std::isfinite(differenceMetres)
                                  ? differenceMetres / kMetresPerKm
                                  : h1Metres / kMetresPerKm - h2Metres / kMetresPerKm;
  if (std::fabs(differenceKm) < d2Km) return d2Km;
  // Divided first, so that two heights near the largest double cannot overflow.
  return std::fabs(h1Metres / kHeightCeilingFactor - h2Metres / kHeightCeilingFactor);
}

void BoundEntered(PathInputs& in, InputField field) {
  switch (field) {
    case InputField::D1:
      in.d1Km = SlantDistance(in.d1Km);
      break;
    case InputField::D2:
      in.d2Km = SlantDistance(in.d2Km);
      break;
    case InputField::D3:
      in.d3Km = SlantDistance(in.d3Km);
      break;
    case InputField::H1:  // each height lies on the slant distance of its own side
      in.h1Metres = Height(in.h1Metres, in.d1Km);
      break;
    case InputField::H2:
      in.h2Metres = Height(in.h2Metres, in.d3Km);
      break;
    case InputField::Frequency:
      in.frequencyMhz = Frequency(in.frequencyMhz);
      break;
    case InputField::TxGain:
      in.txGain = Gain(in.txGain);
      break;
    case InputField::RxGain:
      in.rxGain = Gain(in.rxGain);
      break;
    case InputField::Power:  // any power is kept, zero and negative ones included
      break;
  }
}

Corrections Bound(PathInputs& in) {
  Corrections corrections;
  for (int i = 0; i < kInputFieldCount; ++i)
    corrections.before[i] = in.*MemberOf(static_cast<InputField>(i));

  for (int i = 0; i < kInputFieldCount; ++i) {
    BoundEntered(in, static_cast<InputField>(i));
    // With both heights known, the tops are at least their height difference apart.
    if (static_cast<InputField>(i) == InputField::H2)
      in.d2Km = TopsDistance(in.d2Km, in.h1Metres, in.h2Metres);
  }

  for (int i = 0; i < kInputFieldCount; ++i) {
    const double after = in.*MemberOf(static_cast<InputField>(i));
    if (after != corrections.before[i]) corrections.changed |= static_cast<std::uint16_t>(1U << i);
  }
  return corrections;
}

}  // namespace bounds
