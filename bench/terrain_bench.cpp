// The profile methods on a 2,649-point profile (132 km at 50 m) and on a 100,000-point
// one, beside a single pass over the points that takes one square root and one division
// per point, the least any of them can do, in the same run. The two-edge methods are
// timed with the search for the dominant edges that feeds them, and the search alone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/path_analysis.h"
#include "analysis/terrain_analysis.h"
#include "methods/diffraction.h"
#include "terrain/delta_bullington.h"
#include "terrain/deygout_edges.h"
#include "terrain/dominant_edges.h"

namespace {

// Rolling ground from a fixed recipe: a few long hills and a little roughness, the same
// on every run.
terrain::TerrainPath MakePath(std::size_t points, double stepKm) {
  terrain::TerrainPath path;
  std::uint64_t seed = 12345;
  for (std::size_t i = 0; i < points; ++i) {
    const double d = static_cast<double>(i) * stepKm;
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double rough = static_cast<double>(seed >> 40) / static_cast<double>(1ULL << 24);
    path.profile.distanceKm.push_back(d);
    path.profile.heightMetres.push_back(300 + 120 * std::sin(d / 7.3) + 80 * std::sin(d / 2.1 + 1) +
                                        10 * rough);
  }
  path.txHeightMetres = 30;
  path.rxHeightMetres = 20;
  path.frequencyMhz = 900;
  path.earthRadiusKm = 6371 * 4.0 / 3;
  return path;
}

const terrain::TerrainPath& PathOfSize(std::int64_t points) {
  static const terrain::TerrainPath shorter = MakePath(2649, 0.05);
  static const terrain::TerrainPath longer = MakePath(100000, 132.4 / 99999);
  return points == 2649 ? shorter : longer;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(2649)->Arg(100000);
}

// One square root and one division per point: v's own cost, with nothing else.
void BM_SqrtDivisionPass(benchmark::State& state) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  const std::vector<double>& d = path.profile.distanceKm;
  const std::vector<double>& h = path.profile.heightMetres;
  for (auto _ : state) {
    double largest = -1e300;
    for (std::size_t i = 1; i + 1 < d.size(); ++i)
      largest = std::fmax(largest, h[i] / std::sqrt(d[i]));
    benchmark::DoNotOptimize(largest);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SqrtDivisionPass)->Apply(Sizes);

void BM_Bullington(benchmark::State& state) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(terrain::BullingtonOf(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Bullington)->Apply(Sizes);

void BM_DeltaBullington(benchmark::State& state) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(terrain::DeltaBullington(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeltaBullington)->Apply(Sizes);

void BM_Deygout(benchmark::State& state) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(terrain::Deygout(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Deygout)->Apply(Sizes);

void BM_DominantEdges(benchmark::State& state) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(terrain::DominantEdgesOf(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DominantEdges)->Apply(Sizes);

// A two-edge method as the command runs it: the edge search, then the method through the
// analysis of the calculator's inputs for the edges.
void BM_TwoEdge(benchmark::State& state, analysis::MethodChoice choice) {
  const terrain::TerrainPath& path = PathOfSize(state.range(0));
  analysis::TerrainOptions options;
  options.methods = {{analysis::TerrainMethod::Kind::TwoEdge, choice}};
  for (auto _ : state) {
    const terrain::DominantEdges edges = terrain::DominantEdgesOf(path);
    const PathInputs inputs =
        analysis::CalculatorInputsOf(terrain::TwoEdgePath(edges, path), options);
    analysis::AnalysisOptions one;
    one.methods = {choice};
    benchmark::DoNotOptimize(analysis::AnalysePath(inputs, one));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_TwoEdge, screen, analysis::MethodChoice{})->Apply(Sizes);
BENCHMARK_CAPTURE(BM_TwoEdge, ep_lc, analysis::MethodChoice{methods::Method::EpLc})->Apply(Sizes);
BENCHMARK_CAPTURE(BM_TwoEdge, vogler, analysis::MethodChoice{methods::Method::Vogler})
    ->Apply(Sizes);

}  // namespace
