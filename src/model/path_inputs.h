#pragma once

/// The nine values that describe a path, as the user enters them. Heights are taken
/// above the straight line between the two antennas.
struct PathInputs {
  double d1Km = 0;          ///< slant distance, transmitter to the top of the 1st obstruction
  double d2Km = 0;          ///< slant distance between the two tops
  double d3Km = 0;          ///< slant distance, top of the 2nd obstruction to the receiver
  double h1Metres = 0;      ///< height of the 1st top above the line between the antennas
  double h2Metres = 0;      ///< height of the 2nd top above that line
  double frequencyMhz = 0;  ///< frequency
  double txGain = 0;        ///< numerical power gain of the transmitting antenna (1 = isotrope)
  double rxGain = 0;        ///< numerical power gain of the receiving antenna
  double powerWatts = 0;    ///< transmitter output power into the antenna
};

/// The nine inputs by name, in the order in which they are entered.
enum class InputField { D1, D2, D3, H1, H2, Frequency, TxGain, RxGain, Power };
inline constexpr int kInputFieldCount = 9;

/// The member of PathInputs that holds a field.
constexpr double PathInputs::*MemberOf(InputField field) {
  constexpr double PathInputs::*kMembers[kInputFieldCount] = {
      &PathInputs::d1Km,     &PathInputs::d2Km,     &PathInputs::d3Km,
      &PathInputs::h1Metres, &PathInputs::h2Metres, &PathInputs::frequencyMhz,
      &PathInputs::txGain,   &PathInputs::rxGain,   &PathInputs::powerWatts};
  return kMembers[static_cast<int>(field)];
}
