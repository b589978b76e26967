#pragma once

// The one record of the calculator: the nine entered parameters, every quantity the
// engine derives from them, and the last accepted key. Exactly one instance exists,
// owned by the entry point and passed by reference to every procedure.
//
// Distances are in kilometres, heights in metres, angles in radians. No field has a
// meaningful initial value: the nine prompts run before the first computation.
struct CalculatorState {
  // Entered parameters.
  double D1 = 0;     ///< slant distance Tx to top of 1st obstruction, km
  double D2 = 0;     ///< slant distance between the two tops, km
  double D3 = 0;     ///< slant distance top of 2nd obstruction to Rx, km
  double H1 = 0;     ///< height of 1st obstruction above the Tx-Rx line, m
  double H2 = 0;     ///< height of 2nd obstruction above that line, m
  double F = 0;      ///< frequency, MHz
  double GT = 0;     ///< numerical power gain of the Tx antenna (1 = isotrope)
  double GR = 0;     ///< numerical power gain of the Rx antenna
  double WATTS = 0;  ///< transmitter output power into the antenna, W

  // Derived geometry.
  double LAMBDA = 0;              ///< free-space wavelength, m
  double L1 = 0, L2 = 0, L3 = 0;  ///< horizontal projections of D1, D2, D3, km
  double D4 = 0;                  ///< straight distance top 1 to Rx, km
  double D5 = 0;                  ///< straight distance Tx to top 2, km
  double H3 = 0;                  ///< height at obstruction 1 of the line Tx to top 2, m
  double H4 = 0;                  ///< H1 - H2, never exactly 0, m
  double H5 = 0;                  ///< protrusion of top 1 above the line of H3, m
  double H6 = 0;                  ///< protrusion of top 2 above the line of H7, m
  double H7 = 0;                  ///< height at obstruction 2 of the line Rx to top 1, m
  double THETA1 = 0, THETA2 = 0, THETA3 = 0, THETA4 = 0, THETA5 = 0, THETA6 = 0, THETA7 = 0;
  double THETA9 = 0, THETA10 = 0;  ///< angles of the construction, rad
  double PHI1 = 0;                 ///< bending angle at top 1, rad
  double PHI2 = 0;                 ///< bending angle at top 2, rad
  double V1 = 0;                   ///< diffraction parameter of the 1st obstruction
  double V2 = 0;                   ///< diffraction parameter of the 2nd obstruction

  // Derived results.
  double DB1 = 0;  ///< diffraction loss over the 1st obstruction, dB
  double DB2 = 0;  ///< diffraction loss over the 2nd obstruction, dB
  double DB3 = 0;  ///< basic free-space path loss along D1+D2+D3, dB
  double DB4 = 0;  ///< total loss between isotropic antennas, dB
  double DB5 = 0;  ///< overall loss Tx output to Rx input with the gains, dB
  double FS = 0;   ///< field strength at the receiving site, microvolts per metre
  double PIN = 0;  ///< power into a matched receiver, picowatts
  double VIN = 0;  ///< voltage at a 50-ohm receiver input, microvolts

  // Control.
  char CHOICE = 0;  ///< the key most recently read, upper-cased
};
