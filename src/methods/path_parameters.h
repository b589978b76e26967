#pragma once

#include "methods/diffraction.h"
#include "methods/knife_edge.h"

namespace methods {

/// The paraxial quantities every method is built from. With a, b, c the three spans:
struct PathParameters {
  /// Epstein-Peterson: the first top above the line from the transmitter to the second
  /// top, over spans a and b; the second above the line from the first top to the
  /// receiver, over b and c.
  Parameter sub1, sub2;
  /// Each top above the line between the antennas, over the whole path (a, b + c and
  /// a + b, c).
  Parameter whole1, whole2;
  /// sqrt(a c / ((a + b)(b + c))), the coupling of the two screens.
  double alpha = 0;
  /// sqrt(b (a + b + c) / ((a + b)(b + c))) = sqrt(1 - alpha^2), formed without the
  /// difference, which cancels for closely spaced edges.
  double spacing = 0;
};

/// The parameters of a path; the sums of spans and products with the frequency are
/// formed so that none overflows or underflows within the calculator's bounds.
PathParameters ParametersOf(const EdgePath& path);

/// The spacing correction Lc = 10 log10((a + b)(b + c) / (b (a + b + c))), in dB.
double SpacingCorrectionDb(const PathParameters& parameters);

}  // namespace methods
