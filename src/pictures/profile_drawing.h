#pragma once

#include <cairo.h>

#include "pictures/canvas.h"
#include "pictures/profile_figures.h"

namespace pictures {

/// Where the path falls on a picture of a given size: horizontal distances to scale, and
/// heights to a larger scale, `exaggeration` times the horizontal one.
struct ProfileLayout {
  bool drawable = false;  ///< false when the figures are not finite or the path has no length
  double scale = 1;       ///< the picture's size against the reference 900 x 560 pt
  Rect frame;             ///< the plotting frame, in points
  double txX = 0;         ///< device x of the transmitter (distance 0)
  double pointsPerKm = 0;
  double lineY = 0;           ///< device y of height 0, the straight Tx-Rx line
  double pointsPerMetre = 0;  ///< vertical, upwards
  double exaggeration = 1;    ///< vertical scale over horizontal scale
  double groundMetres = 0;    ///< the drawn ground at both antennas, below everything else

  double X(double km) const { return txX + km * pointsPerKm; }
  double Y(double metres) const { return lineY - metres * pointsPerMetre; }
};

/// The layout DrawProfile uses for these figures on a widthPt x heightPt picture.
ProfileLayout LayOutProfile(double widthPt, double heightPt, const ProfileFigures& figures);

/// Radius of the first Fresnel zone of the whole path at `km` from Tx, in metres.
double FresnelRadiusMetres(double km, double totalKm, double wavelengthMetres);

/// Draws the path profile on any Cairo surface, filling widthPt x heightPt from the
/// current origin: the antennas, both tops, the Tx-Rx line, the construction lines and
/// each top's margin against its line, the first Fresnel zone, the Earth's bulge when a
/// k factor is given, the axes and the labels. Figures that cannot be drawn give a
/// picture that says so. Leaves the context's state as it found it.
void DrawProfile(cairo_t* cr, double widthPt, double heightPt, const ProfileFigures& figures);

}  // namespace pictures
