#pragma once

// The figures that the methods and the k factor add to the screen's: each method's losses,
// the Earth's bulge at each top, each top's Fresnel clearance.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/method_choice.h"
#include "methods/diffraction.h"
#include "methods/path_helpers.h"
#include "model/path_inputs.h"
#include "model/path_results.h"

namespace analysis {

/// One method's figures for a path. The received power and voltage follow its overall
/// loss as the screen's follow the screen's.
struct MethodFigures {
  MethodChoice choice;
  std::optional<double> edge1Db, edge2Db;  ///< none where the method does not split by edge
  double diffractionDb = 0;
  bool spacingCorrectionApplied = false;
  double basicLossDb = 0;  ///< free space along D1 + D2 + D3, with the method's wavelength
  double totalLossDb = 0;
  double overallLossDb = 0;
  double powerPicowatts = 0;
  double voltageMicrovolts = 0;
  /// The formula, or band between two, that the method takes here ("two edges with part
  /// of Lc"); the screen's "both tops in turn" or "1st top alone".
  std::string_view form;
};

/// The bulge, the clearance and the methods' figures of one path.
struct ExtraFigures {
  /// The path as the methods see it: horizontal spans, each top's height above the line
  /// between the antennas with the bulge added.
  methods::EdgePath edges;
  double wavelengthMetres = 0;  ///< c/f, of the methods and the Fresnel zones
  double bulge1Metres = 0, bulge2Metres = 0;
  double fresnel1Metres = 0, fresnel2Metres = 0;
  double clearance1 = 0, clearance2 = 0;
  methods::Clearance verdict1 = methods::Clearance::Clear;
  methods::Clearance verdict2 = methods::Clearance::Clear;
  std::array<MethodFigures, kMethodChoiceCount> methods{};
  std::size_t methodCount = 0;
};

/// The path as the methods see it, from the bounded inputs and the screen's flat-Earth
/// results: its spans, the bulge at each top (0 without a k factor), the heights with
/// the bulge added, and each top's first Fresnel zone of the whole path and clearance,
/// with the wavelength c/f. No method figures yet.
ExtraFigures BeginExtraFigures(const PathInputs& bounded, const PathResults& flat,
                               std::optional<double> kFactor);

/// `path` as the calculator takes it: the three slant distances formed from its
/// horizontal spans and its heights above the line between the antennas, and those
/// heights. The other inputs are left as they are in `into`.
PathInputs WithSlantDistances(PathInputs into, const methods::EdgePath& path);

/// The bounded path with each top raised as `extra` says, over the same horizontal
/// spans: the slant distances formed again from them, then bounded again.
PathInputs RaisedPath(const PathInputs& bounded, const ExtraFigures& extra);

/// Adds each method's figures for the path `computed`, whose screen results are
/// `screen`. False when a method's figure cannot be trusted (its quadrature failed).
bool AddMethodFigures(ExtraFigures& extra, const PathInputs& computed, const PathResults& screen,
                      const std::vector<MethodChoice>& choices);

/// What a plot of the loss marks between two neighbouring paths with the same methods,
/// read from `left` to `right`: "<method>: <its form on the right>" for each method but the
/// screen whose form differs. (The screen changes form where the 2nd obstruction stops
/// being effective, which the plot marks as such.)
std::vector<std::string> FormChanges(const ExtraFigures& left, const ExtraFigures& right);

}  // namespace analysis
