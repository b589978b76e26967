#include "analysis/input_names.h"

namespace analysis {

const std::array<InputName, kInputFieldCount> kInputNames{{
    {InputField::D1, "d1_km", "--d1", "KM",
     "slant distance, transmitter to the top of the 1st obstruction, km", true, 0},
    {InputField::D2, "d2_km", "--d2", "KM", "slant distance between the two tops, km", true, 0},
    {InputField::D3, "d3_km", "--d3", "KM",
     "slant distance, top of the 2nd obstruction to the receiver, km", true, 0},
    {InputField::H1, "h1_m", "--h1", "M",
     "height of the 1st top above the line between the antennas, m", true, 0},
    {InputField::H2, "h2_m", "--h2", "M",
     "height of the 2nd top above the line between the antennas, m", true, 0},
    {InputField::Frequency, "freq_mhz", "--freq", "MHZ", "frequency, MHz", true, 0},
    {InputField::TxGain, "tx_gain", "--tx-gain", "G",
     "numerical power gain of the transmitting antenna (1: isotropic)", false, 1},
    {InputField::RxGain, "rx_gain", "--rx-gain", "G",
     "numerical power gain of the receiving antenna (1: isotropic)", false, 1},
    {InputField::Power, "power_w", "--power", "W", "transmitter output power, W", false, 1},
}};

const InputName& NameOf(InputField field) {
  return kInputNames[static_cast<std::size_t>(field)];
}

const std::array<InputField, kInputFieldCount> kCorrectionOrder{
    InputField::D1,     InputField::D3,     InputField::H1,
    InputField::H2,     InputField::D2,     InputField::Frequency,
    InputField::TxGain, InputField::RxGain, InputField::Power,
};

}  // namespace analysis
