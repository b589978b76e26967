#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "cli/method_choice.h"
#include "methods/diffraction.h"
#include "methods/path_helpers.h"
#include "model/path_inputs.h"
#include "model/path_results.h"

// What --method and --k add to a path's record: each requested method's losses, the
// Earth's bulge at each top, and each top's Fresnel clearance.
namespace cli {

/// The options that ask for more than the screen's record.
struct AnalysisOptions {
  std::vector<MethodChoice> methods;  ///< in output order; empty: the screen's record alone
  bool sideBySide = false;            ///< --method all: every set suffixed with its method
  std::optional<double> kFactor;      ///< effective Earth-radius factor; none: a flat Earth

  /// False for the record as it was before these options: no --method, no --k.
  bool Active() const { return !methods.empty() || kFactor.has_value(); }
};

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
};

/// The bulge, the clearance and the methods' figures of one path.
struct PathAnalysis {
  /// The path as the methods see it: horizontal spans, each top's height above the line
  /// between the antennas with the bulge added.
  methods::EdgePath edges;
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
PathAnalysis BeginAnalysis(const PathInputs& bounded, const PathResults& flat,
                           std::optional<double> kFactor);

/// The bounded path with each top raised as `analysis` says, over the same horizontal
/// spans: the slant distances formed again from them, then bounded again.
PathInputs RaisedPath(const PathInputs& bounded, const PathAnalysis& analysis);

/// Adds each method's figures for the path `computed`, whose screen results are
/// `screen`. False when a method's figure cannot be trusted (its quadrature failed).
bool AddMethodFigures(PathAnalysis& analysis, const PathInputs& computed, const PathResults& screen,
                      const std::vector<MethodChoice>& choices);

}  // namespace cli
