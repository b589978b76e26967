#pragma once

#include <limits>
#include <optional>
#include <string>

namespace pictures {

/// What one obstruction's label says: its diffraction loss and the angle through which
/// the ray is bent there. NaN where the method does not split the loss by edge.
struct EdgeFigures {
  double lossDb = std::numeric_limits<double>::quiet_NaN();
  double angleDeg = std::numeric_limits<double>::quiet_NaN();
};

/// The figures of one path, as the engine derives them, from which the profile is drawn.
/// Every height is in metres above the straight line from Tx to Rx, every distance in km
/// along the path's horizontal. Plain data: the command line fills it.
struct ProfileFigures {
  // Geometry (drawn to scale).
  double span1Km = 0;  ///< horizontal distance Tx to top 1
  double span2Km = 0;  ///< horizontal distance top 1 to top 2
  double span3Km = 0;  ///< horizontal distance top 2 to Rx
  /// Heights of the two tops above the Tx-Rx line, as the methods see them (with the
  /// Earth's bulge already added when kFactor is set).
  double h1Metres = 0;
  double h2Metres = 0;
  /// Each top's height above its construction line: top 1 against the line Tx to top 2,
  /// top 2 against the line top 1 to Rx. Negative when the top stays below its line.
  double margin1Metres = 0;
  double margin2Metres = 0;
  /// Wavelength for the first Fresnel zone of the whole path (c/f); NaN or not positive
  /// draws no zone.
  double wavelengthMetres = std::numeric_limits<double>::quiet_NaN();
  /// Effective Earth-radius factor; when set, the Earth's bulge
  /// 1000 d_tx d_rx / (2 K 6371) m is drawn under the path. Unset: a flat Earth.
  std::optional<double> kFactor;

  // Labels (written, not drawn to scale). NaN leaves a figure out.
  double slant1Km = std::numeric_limits<double>::quiet_NaN();  ///< D1 as entered
  double slant2Km = std::numeric_limits<double>::quiet_NaN();  ///< D2 as entered
  double slant3Km = std::numeric_limits<double>::quiet_NaN();  ///< D3 as entered
  EdgeFigures edge1;
  EdgeFigures edge2;
  double basicLossDb = std::numeric_limits<double>::quiet_NaN();    ///< free space, D1+D2+D3
  double totalLossDb = std::numeric_limits<double>::quiet_NaN();    ///< between isotropes
  double overallLossDb = std::numeric_limits<double>::quiet_NaN();  ///< with antenna gains
  std::string methodName;  ///< e.g. "screen"; empty leaves it out
  double frequencyMhz = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace pictures
