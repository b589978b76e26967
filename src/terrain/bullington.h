#pragma once

#include <vector>

// Bullington's construction over a profile with the Earth's curvature, as ITU-R P.526
// and P.452 give it: the edge where the steepest rays from the two antennas that clear
// the ground meet, its knife-edge loss, and the recommendation's correction for the path
// length. The knife-edge loss is the recommendation's approximation of J(v), which its
// validation figures use.
namespace terrain {

struct BullingtonFigures {
  bool lineOfSight = false;  ///< no point rises above the line between the antennas
  double pointKm = 0;        ///< the Bullington point; 0 on a line-of-sight path
  double pointMetres = 0;    ///< its height above sea level, on the rays; 0 on a line-of-sight path
  double v = 0;              ///< its parameter; on a line-of-sight path, the largest of the points
  double knifeEdgeDb = 0;    ///< J(v), 0 for v <= -0.78
  double lossDb = 0;         ///< with the correction for the path length
};

/// The ground as the construction takes it: a profile's own heights, or a smooth Earth
/// at sea level (null heights).
struct BullingtonGround {
  const std::vector<double>* distanceKm = nullptr;
  const std::vector<double>* heightMetres = nullptr;
};

/// The construction between antennas txMetres and rxMetres above sea level, for the
/// Earth's bulge of BulgeMetresPerSquareKm and a wavelength in metres.
BullingtonFigures BullingtonLoss(BullingtonGround ground, double txMetres, double rxMetres,
                                 double bulgePerSquareKm, double wavelengthMetres);

/// The parameter at and below which the recommendations take a knife edge to cost
/// nothing (its approximate J(v) is 0 there).
inline constexpr double kLeastDiffractingV = -0.78;

/// The recommendation's approximation of the knife-edge loss:
/// 6.9 + 20 log10(sqrt((v - 0.1)^2 + 1) + v - 0.1) for v > -0.78, else 0.
double ApproximateKnifeEdgeLossDb(double v);

}  // namespace terrain
