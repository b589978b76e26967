#pragma once

#include <array>

// The pens and fills of the pictures. Every element differs from the others by its dash
// pattern, width or grey level as well as by its colour, so that a black-and-white print
// keeps them apart. Widths and dashes are in points at the reference size of a picture
// (900 x 560 pt) and scale with it.

namespace pictures {

struct Rgb {
  double red = 0, green = 0, blue = 0;
};

struct Pen {
  Rgb colour;
  double widthPt = 1;
  std::array<double, 6> dashesPt{};  ///< on, off, on, off...; a near-zero "on" is a dot
  int dashCount = 0;                 ///< 0: a solid line
};

/// The grey a black-and-white print gives a colour (ITU-R BT.601 luma), 0 black to 1 white.
constexpr double GreyOf(Rgb c) {
  return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
}

namespace profile_style {
inline constexpr Rgb kBackground{1, 1, 1};
inline constexpr Rgb kGrid{0.90, 0.90, 0.90};
inline constexpr Rgb kFresnelFill{0.85, 0.91, 0.99};
inline constexpr Rgb kGroundFill{0.84, 0.80, 0.71};
inline constexpr Rgb kTopFill{0.47, 0.41, 0.35};
inline constexpr Pen kTopOutline{{0.15, 0.12, 0.10}, 0.9};
inline constexpr Pen kLineOfSight{{0.05, 0.18, 0.50}, 1.8};
inline constexpr Pen kConstruction{{0.78, 0.20, 0.05}, 1.3, {7, 4}, 2};
inline constexpr Pen kFresnelOutline{{0.20, 0.42, 0.80}, 1.8, {0.01, 3.6}, 2};  // round dots
inline constexpr Pen kBulge{{0.08, 0.45, 0.18}, 1.5, {10, 3, 2, 3}, 4};
inline constexpr Pen kFlatGround{{0.35, 0.32, 0.28}, 1.0};
inline constexpr Pen kMargin{{0, 0, 0}, 1.0};
inline constexpr Pen kDimension{{0.15, 0.15, 0.15}, 0.8};
inline constexpr Pen kLeader{{0.45, 0.45, 0.45}, 0.6};
inline constexpr Pen kMast{{0, 0, 0}, 1.6};
}  // namespace profile_style

namespace sweep_style {
inline constexpr Rgb kBackground{1, 1, 1};
inline constexpr Rgb kGrid{0.88, 0.88, 0.88};
inline constexpr Pen kAxis{{0.2, 0.2, 0.2}, 0.8};
inline constexpr Pen kMark{{0.30, 0.30, 0.30}, 1.0, {5, 3}, 2};
/// The curves of the methods, in legend order; past the last they repeat.
inline constexpr std::array<Pen, 6> kCurves{{
    {{0.00, 0.30, 0.65}, 2.0},                                      // solid
    {{0.80, 0.15, 0.10}, 2.0, {12, 5}, 2},                          // long dashes
    {{0.10, 0.55, 0.20}, 2.4, {0.01, 4.6}, 2},                      // dots
    {{0.85, 0.50, 0.00}, 2.0, {10, 4, 0.01, 4}, 4},                 // dash and dot
    {{0.45, 0.20, 0.60}, 1.7, {6, 2.5}, 2},                         // short dashes
    {{0.25, 0.25, 0.25}, 1.6, {10, 3.5, 0.01, 3.5, 0.01, 3.5}, 6},  // dash and two dots
}};
}  // namespace sweep_style

}  // namespace pictures
