#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "methods/method.h"

namespace methods {

/// A path over two knife edges, in the calculator's own geometry. Spans are horizontal:
/// transmitter to the first top, between the tops, second top to the receiver. Heights are
/// those of the tops above the straight line between the antennas, any Earth bulge
/// already added. Every method takes the wavelength as c/f with c = 299 792 458 m/s.
struct EdgePath {
  double span1Km = 0;
  double span2Km = 0;
  double span3Km = 0;
  double h1Metres = 0;
  double h2Metres = 0;
  double frequencyMhz = 0;
};

/// One method's diffraction loss over a path.
struct DiffractionEstimate {
  std::optional<double> edge1Db;  ///< the loss the method gives each edge; none for vogler
  std::optional<double> edge2Db;
  double totalDb = 0;                     ///< the whole diffraction loss, always finite
  double correctionDb = 0;                ///< what the method adds to the edge losses (Lc, or -Tc)
  bool spacingCorrectionApplied = false;  ///< the similar-edges correction Lc was added
  std::string failure;                    ///< why the figure is not to be trusted; empty when it is
};

/// The diffraction loss of a path by one method. Defined for every path whose spans are
/// positive and finite, heights finite, frequency positive and finite.
DiffractionEstimate EstimateDiffraction(Method method, const EdgePath& path);

/// The name of the formula, or the band between two, that a method takes on a path, such
/// as "two edges with part of Lc": a sweep marks where it changes. Names are fixed texts.
std::string_view FormOf(Method method, const EdgePath& path);

}  // namespace methods
