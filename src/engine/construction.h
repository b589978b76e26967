#pragma once

// The engine's own working: the construction of the path from its nine inputs. Nothing
// outside the engine and its tests reads these; Compute turns them into PathResults.
//
// The path runs Tx -> top 1 -> top 2 -> Rx in one vertical plane; Tx and Rx stand on the
// reference line, the tops at their heights above it. The entered slant distances are
// the sides of right triangles whose horizontal legs and heights are formed here.

#include "model/path_inputs.h"

namespace engine {

/// Every intermediate of the construction. Distances in km, heights in m, angles in
/// radians; "vertical" is the downward vertical at a top, and an angle "from A to B" at a
/// top is the angle between its lines to A and to B.
struct Construction {
  double wavelengthMetres = 0;

  // Horizontal legs of the three slant distances D1, D2, D3.
  double legTxTop1Km = 0;
  double legTop1Top2Km = 0;
  double legTop2RxKm = 0;

  // Straight chords that skip one top, for the single-edge rule.
  double chordTop1RxKm = 0;  ///< top 1 to Rx
  double chordTxTop2Km = 0;  ///< Tx to top 2

  double topsDifferenceMetres = 0;    ///< H1 - H2, never exactly 0
  double lineTxTop2AtTop1Metres = 0;  ///< height of the line Tx - top 2 where top 1 stands
  double lineTop1RxAtTop2Metres = 0;  ///< height of the line top 1 - Rx where top 2 stands
  double margin1Metres = 0;           ///< top 1 above the line Tx - top 2
  double margin2Metres = 0;           ///< top 2 above the line top 1 - Rx

  // Slopes and elevations against the horizontal.
  double slopeTop1Top2 = 0;        ///< descent of the line top 1 -> top 2
  double elevationTop2FromTx = 0;  ///< top 2 seen from Tx
  double elevationTop1FromRx = 0;  ///< top 1 seen from Rx
  double elevationTop2FromRx = 0;  ///< top 2 seen from Rx

  // Angles at the tops.
  double top1VerticalToTx = 0;
  double top1VerticalToRx = 0;
  double top1RxToTop2 = 0;  ///< positive when top 2 lies above the line top 1 - Rx
  double top2VerticalToTx = 0;
  double top2VerticalToRx = 0;

  double bendingAtTop1 = 0;  ///< turn of the ray Tx -> top 1 -> top 2, downwards positive
  double bendingAtTop2 = 0;  ///< turn of the ray top 1 -> top 2 -> Rx, downwards positive

  bool twoEdges = true;       ///< false: the 1st top alone between Tx and Rx
  double v1 = 0, v2 = 0;      ///< knife-edge diffraction parameters of the tops
  double lnV1 = 0, lnV2 = 0;  ///< ln|v| where |v| exceeds the double range; else unused
};

/// The geometry of a bounded path: the wavelength, the legs, the margins, the bending
/// angles and the two diffraction parameters.
Construction Construct(const PathInputs& inputs);

}  // namespace engine
