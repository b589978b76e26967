#pragma once

/// What the engine derives from a bounded path: everything the results panel shows,
/// and the geometry that the command line and the other diffraction methods build on.
struct PathResults {
  double wavelengthMetres = 0;  ///< 300 / MHz, as the calculator has always taken it

  /// Horizontal projections of the three slant distances.
  double span1Km = 0, span2Km = 0, span3Km = 0;

  /// How far each top stands above the line joining its neighbours on the path: the 1st
  /// against the line from the transmitter to the 2nd top, the 2nd against the line from
  /// the 1st top to the receiver. Negative below it; a margin within rounding error of 0
  /// is exactly 0. An obstruction is effective when its margin is not negative.
  double margin1Metres = 0, margin2Metres = 0;

  /// True when both edges are taken in turn; false when the 2nd obstruction is not
  /// effective and the 1st is taken alone between transmitter and receiver.
  bool twoEdgeRule = true;

  double bendingAngle1Degrees = 0, bendingAngle2Degrees = 0;  ///< ray bent at each top
  double v1 = 0, v2 = 0;                                      ///< knife-edge diffraction parameters
  double diffraction1Db = 0, diffraction2Db = 0;              ///< diffraction loss over each top
  double basicLossDb = 0;              ///< free-space loss along D1 + D2 + D3
  double totalLossDb = 0;              ///< between isotropic antennas
  double overallLossDb = 0;            ///< transmitter output to receiver input, gains included
  double fieldMicrovoltsPerMetre = 0;  ///< field strength at the receiving site
  double powerPicowatts = 0;           ///< into a matched receiver
  double voltageMicrovolts = 0;        ///< at the input of a 50-ohm receiver

  /// The two effectiveness verdicts that the results panel states.
  bool FirstEffective() const { return margin1Metres >= 0; }
  bool SecondEffective() const { return margin2Metres >= 0; }
};
