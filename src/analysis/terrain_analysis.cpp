#include "analysis/terrain_analysis.h"

#include <cmath>
#include <limits>

#include "analysis/extra_figures.h"
#include "analysis/method_words.h"
#include "analysis/path_analysis.h"
#include "methods/knife_edge.h"
#include "methods/path_helpers.h"
#include "model/input_bounds.h"

namespace analysis {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ProfileMethodName {
  TerrainMethod::Kind kind;
  std::string_view name;
};
constexpr ProfileMethodName kProfileMethodNames[] = {
    {TerrainMethod::Kind::DeltaBullington, "delta-bullington"},
    {TerrainMethod::Kind::Bullington, "bullington"},
    {TerrainMethod::Kind::Deygout, "deygout"},
};

// The two-edge methods that take the dominant edges: the screen's and those with no
// construction of their own over a profile (Deygout has one).
bool TakesDominantEdges(const MethodChoice& choice) {
  return choice.IsScreen() || *choice.method != methods::Method::Deygout;
}

// The loss of the main edge alone, where a profile has no second edge: its exact J(v),
// nothing where it clears the line so far that a knife edge costs nothing.
double OneEdgeLossDb(const terrain::ProfileEdge& edge) {
  return edge.v > terrain::kLeastDiffractingV ? methods::KnifeEdgeLossDb(edge.v) : 0;
}

// The straight line between the antennas.
double LineOfSightKm(const terrain::TerrainPath& path) {
  const auto& h = path.profile.heightMetres;
  const double rise = (h.back() + path.rxHeightMetres) - (h.front() + path.txHeightMetres);
  return std::hypot(terrain::LengthKm(path.profile), rise / bounds::kMetresPerKm);
}

TerrainMethodFigures Losses(TerrainMethod method, double diffractionDb, double freeSpaceDb,
                            const TerrainOptions& options) {
  TerrainMethodFigures f;
  f.method = method;
  f.diffractionDb = diffractionDb;
  f.freeSpaceDb = freeSpaceDb;
  f.totalLossDb = diffractionDb + freeSpaceDb;
  f.overallLossDb = f.totalLossDb - 10 * (std::log10(options.txGain) + std::log10(options.rxGain));
  return f;
}

}  // namespace

std::string_view TerrainMethod::Name() const {
  if (kind == Kind::TwoEdge) return twoEdge.Name();
  for (const ProfileMethodName& n : kProfileMethodNames)
    if (n.kind == kind) return n.name;
  return {};
}

std::string TerrainMethod::ColumnSuffix() const {
  return ColumnSuffixFor(Name());
}

std::vector<TerrainMethod> AllTerrainMethods() {
  std::vector<TerrainMethod> all;
  for (const ProfileMethodName& n : kProfileMethodNames) all.push_back({n.kind, {}});
  for (const MethodChoice& choice : AllMethodChoices())
    if (TakesDominantEdges(choice)) all.push_back({TerrainMethod::Kind::TwoEdge, choice});
  return all;
}

std::vector<std::string> TerrainMethodWords() {
  return WordsNaming(AllTerrainMethods());
}

std::optional<std::vector<TerrainMethod>> TerrainMethodsNamed(std::string_view word) {
  return MethodsNamedIn(AllTerrainMethods(), word);
}

std::string FrequencyFault(std::string_view typed, double frequencyMhz,
                           const TerrainOptions& options) {
  const bool valid = frequencyMhz >= terrain::kLeastValidFrequencyMhz &&
                     frequencyMhz <= terrain::kGreatestValidFrequencyMhz;
  for (const TerrainMethod& method : options.methods)
    if (method.FromTheRecommendation() && !valid)
      return std::string(typed) + " MHz is outside 100 MHz to 50 GHz, where " +
             std::string(method.Name()) + " holds";
  return {};
}

PathInputs CalculatorInputsOf(const methods::EdgePath& e, const TerrainOptions& options) {
  PathInputs in = WithSlantDistances({}, e);
  in.frequencyMhz = e.frequencyMhz;
  in.txGain = options.txGain;
  in.rxGain = options.rxGain;
  in.powerWatts = options.powerWatts;
  return in;
}

TerrainFigures AnalyseTerrain(const terrain::TerrainPath& path, const TerrainOptions& options) {
  TerrainFigures f;
  f.lengthKm = terrain::LengthKm(path.profile);
  f.deltaBullington = terrain::DeltaBullington(path);
  f.edges = terrain::DominantEdgesOf(path);
  if (f.edges.second)
    f.calculatorInputs = CalculatorInputsOf(terrain::TwoEdgePath(f.edges, path), options);

  const double freeSpaceDb = methods::FreeSpaceLossDb(LineOfSightKm(path), path.frequencyMhz);
  for (const TerrainMethod& method : options.methods) {
    switch (method.kind) {
      case TerrainMethod::Kind::DeltaBullington:
        f.methods.push_back(Losses(method, f.deltaBullington.lossDb, freeSpaceDb, options));
        break;
      case TerrainMethod::Kind::Bullington:
        f.methods.push_back(Losses(method, f.deltaBullington.actual.lossDb, freeSpaceDb, options));
        break;
      case TerrainMethod::Kind::Deygout:
        f.methods.push_back(Losses(method, terrain::Deygout(path).lossDb, freeSpaceDb, options));
        break;
      case TerrainMethod::Kind::TwoEdge: {
        if (!f.calculatorInputs) {
          f.methods.push_back(Losses(method, OneEdgeLossDb(f.edges.main), freeSpaceDb, options));
          break;
        }
        // Exactly as compute --method takes the calculator's inputs.
        AnalysisOptions one;
        one.methods = {method.twoEdge};
        const PathAnalysis outcome = AnalysePath(*f.calculatorInputs, one);
        if (!outcome.hasResults) {
          f.failure = outcome.error;
          f.methods.push_back(Losses(method, kNaN, kNaN, options));
          break;
        }
        const MethodFigures& m = outcome.extra->methods[0];
        TerrainMethodFigures figures =
            Losses(method, m.diffractionDb, method.twoEdge.IsScreen() ? m.basicLossDb : freeSpaceDb,
                   options);
        if (method.twoEdge.IsScreen()) {
          figures.totalLossDb = m.totalLossDb;
          figures.overallLossDb = m.overallLossDb;
        }
        f.methods.push_back(figures);
        break;
      }
    }
  }
  return f;
}

}  // namespace analysis
