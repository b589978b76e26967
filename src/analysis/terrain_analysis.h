#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/method_choice.h"
#include "model/path_inputs.h"
#include "terrain/delta_bullington.h"
#include "terrain/deygout_edges.h"
#include "terrain/dominant_edges.h"

// Every figure the terrain command gives for one profile: the profile methods, the two
// dominant edges, the calculator's inputs for them, and each requested method's losses.
// A pure function of the path and the options.
namespace analysis {

/// A method over a profile: the profile's own (delta-Bullington, Bullington, Deygout),
/// or a two-edge method on the two dominant edges.
struct TerrainMethod {
  enum class Kind { DeltaBullington, Bullington, Deygout, TwoEdge };
  Kind kind = Kind::DeltaBullington;
  MethodChoice twoEdge;  ///< for Kind::TwoEdge: screen, ep-exact, ep-lc, p526 or vogler

  /// "delta-bullington", ..., as typed after --method.
  std::string_view Name() const;
  /// What its fields end in beside the others' under --method all: "_delta_bullington".
  std::string ColumnSuffix() const;
  /// The recommendation's own methods, which hold only for the frequencies it states.
  bool FromTheRecommendation() const {
    return kind == Kind::DeltaBullington || kind == Kind::Bullington;
  }
};

/// Every method, in the order of --method all.
std::vector<TerrainMethod> AllTerrainMethods();

/// The words --method takes: each method's name and "all".
std::vector<std::string> TerrainMethodWords();

/// The methods a word asks for; none for any other word.
std::optional<std::vector<TerrainMethod>> TerrainMethodsNamed(std::string_view word);

struct TerrainOptions {
  std::vector<TerrainMethod> methods;  ///< in output order
  bool sideBySide = false;             ///< --method all
  double txGain = 1, rxGain = 1, powerWatts = 1;
};

/// One method's losses over the profile.
struct TerrainMethodFigures {
  TerrainMethod method;
  double diffractionDb = 0;
  double freeSpaceDb = 0;  ///< along the straight line, c/f; the screen's own for screen
  double totalLossDb = 0;
  double overallLossDb = 0;
};

struct TerrainFigures {
  double lengthKm = 0;
  terrain::DeltaBullingtonFigures deltaBullington;
  terrain::DominantEdges edges;
  /// The calculator's nine inputs for the two dominant edges; none with one edge.
  std::optional<PathInputs> calculatorInputs;
  std::vector<TerrainMethodFigures> methods;
  /// Why a figure is not to be trusted (the two-screen integral's tolerance); empty
  /// when every one is.
  std::string_view failure;
};

/// Why the options' methods do not hold at a frequency, the frequency as `typed`:
/// "50 MHz is outside 100 MHz to 50 GHz, where delta-bullington holds"; empty when they all
/// hold there.
std::string FrequencyFault(std::string_view typed, double frequencyMhz,
                           const TerrainOptions& options);

/// The figures of a path whose profile passes terrain::ProfileFault.
TerrainFigures AnalyseTerrain(const terrain::TerrainPath& path, const TerrainOptions& options);

/// The calculator's inputs for two edges: the slant distances over their spans and
/// heights above the line between the antennas, the frequency, the gains and the power.
PathInputs CalculatorInputsOf(const methods::EdgePath& edges, const TerrainOptions& options);

}  // namespace analysis
