#pragma once

// The engine's own working: the construction of the path from its nine inputs. Nothing
// outside the engine and its tests reads these; Compute turns them into PathResults.

#include "model/path_inputs.h"

namespace engine {

/// Every intermediate of the construction. Distances in km, heights in m, angles in
/// radians. The thetas are the angles of the triangles the path is cut into.
struct Construction {
  double lambda = 0;                 ///< wavelength, m
  double l1 = 0, l2 = 0, l3 = 0;     ///< horizontal projections of D1, D2, D3
  double d4 = 0;                     ///< straight distance top 1 to Rx
  double d5 = 0;                     ///< straight distance Tx to top 2
  double h3 = 0;                     ///< height at top 1 of the line Tx to top 2
  double h4 = 0;                     ///< H1 - H2, never exactly 0
  double h5 = 0;                     ///< margin of top 1 above the line of h3
  double h6 = 0;                     ///< margin of top 2 above the line of h7
  double h7 = 0;                     ///< height at top 2 of the line top 1 to Rx
  double theta1 = 0, theta2 = 0, theta3 = 0, theta4 = 0, theta5 = 0, theta6 = 0, theta7 = 0;
  double theta9 = 0, theta10 = 0;
  double phi1 = 0, phi2 = 0;         ///< bending angles at the tops
  bool twoEdges = true;              ///< false: the 1st top alone between Tx and Rx
  double v1 = 0, v2 = 0;             ///< diffraction parameters
  double lnV1 = 0, lnV2 = 0;         ///< ln|v| where |v| exceeds the double range; else unused
};

/// The geometry of a bounded path: the wavelength, the projections, the margins, the
/// bending angles and the two diffraction parameters.
Construction Construct(const PathInputs& inputs);

}  // namespace engine
