#pragma once

#include <array>
#include <string_view>

// The whole screen of the results loop for the worked example (10, 5, 10 km; 200 and
// 150 m; 100 MHz; gains 1; 100 W), row by row from screen row 1, without trailing
// blanks: what the model and a real terminal must both show.
inline constexpr std::array<std::string_view, 25> kWorkedExampleScreen = {
    " A. Slant distance D1, kilometres   10.000      G. Tx ant.  power gain     1.0",
    " B. Slant distance D2, kilometres    5.000      H. Rx ant.  power gain     1.0",
    " C. Slant distance D3, kilometres   10.000      J. Tx power out, watts  100.00",
    " D. Height 1st obstructn,  metres    200.0",
    " E. Height 2nd obstructn,  metres    150.0",
    " F. Frequency, megahertz ........   100.00",
    "",
    "      Basic path loss along D1+D2+D3   100.4  dB between isotropic antennas.",
    "    1st obstruction diffraction loss    16.3  dB through angle  1.7 degrees.",
    "    2nd obstruction diffraction loss     8.1  dB through angle  0.3 degrees.",
    "         Total loss between antennas   124.8  dB",
    "",
    "  Overall loss Tx output to Rx input   124.8  dB including antenna gain/loss",
    "",
    "    Field strength at receiving site     2.2  milli-volts/metre",
    "",
    "        Matched receiver power input   32.96  pico-watts",
    "            Input to 50-ohm receiver   40.59  micro-volts",
    "",
    " Both obstructions are effective.",
    "   100.005    16.669",
    "",
    " Vary D1 with keys 1,2    D2 with 3,4    D3 with 5,6    1st Height with 7,8",
    " Vary 2nd Height with 9,0           Vary Frequency with [,]",
    " Hit keys A..J to change data.   S(tart again),   Q(uit program) ....",
};

/// One row of that screen, counted from 1.
constexpr std::string_view WorkedExampleRow(int row) {
  return kWorkedExampleScreen[static_cast<std::size_t>(row - 1)];
}
