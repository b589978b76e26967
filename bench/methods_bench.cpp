// The cost of one path by each diffraction method, beside the screen engine's Compute on the
// same paths in the same run. Two sets of paths: the worked example alone, and a grid of
// 96 paths over edge parameters from -1 to 10 on three span layouts, taken in turn.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "methods/diffraction.h"
#include "screen_path.h"

namespace {

using methods::EdgePath;

// 10, 5, 10 km slant; 200, 150 m; 100 MHz: its horizontal spans.
const EdgePath kWorked{9.998, 4.99975, 9.99887, 200, 150, 100};

std::vector<EdgePath> Grid() {
  const EdgePath layouts[] = {
      {0.8, 1.2, 0.8, 0, 0, 1500}, {5, 0.5, 2, 0, 0, 400}, {20, 10, 30, 0, 0, 100}};
  const double heightsPerRadius[] = {-0.7, 0.2, 1.5, 7};  // about v / sqrt(2)
  std::vector<EdgePath> paths;
  for (const EdgePath& layout : layouts) {
    const double lambda = 299792458 / (layout.frequencyMhz * 1e6);
    const double a = 1000 * layout.span1Km, b = 1000 * layout.span2Km, c = 1000 * layout.span3Km;
    const double radius1 = std::sqrt(lambda * a * (b + c) / (a + b + c));
    const double radius2 = std::sqrt(lambda * (a + b) * c / (a + b + c));
    for (double k1 : heightsPerRadius) {
      for (double k2 : heightsPerRadius) {
        for (double slope : {1.0, 0.5}) {
          EdgePath p = layout;
          p.h1Metres = k1 * radius1;
          p.h2Metres = k2 * radius2 * slope;
          paths.push_back(p);
        }
      }
    }
  }
  return paths;
}

std::vector<EdgePath> PathSet(int set) {
  return set == 0 ? std::vector<EdgePath>{kWorked} : Grid();
}

void BM_Screen(benchmark::State& state) {
  std::vector<PathInputs> states;
  for (const EdgePath& p : PathSet(static_cast<int>(state.range(0)))) {
    states.push_back(ScreenInputsOf(p));
  }
  size_t next = 0;
  for (auto _ : state) {
    PathInputs& s = states[next];
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(ScreenDiffractionDb(s));
    next = next + 1 == states.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_Screen)->ArgName("grid")->Arg(0)->Arg(1);

template <methods::Method kMethod>
void BM_Method(benchmark::State& state) {
  const std::vector<EdgePath> paths = PathSet(static_cast<int>(state.range(0)));
  size_t next = 0;
  for (auto _ : state) {
    EdgePath p = paths[next];
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(methods::EstimateDiffraction(kMethod, p));
    next = next + 1 == paths.size() ? 0 : next + 1;
  }
}
BENCHMARK_TEMPLATE(BM_Method, methods::Method::EpExact)->ArgName("grid")->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Method, methods::Method::EpLc)->ArgName("grid")->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Method, methods::Method::Deygout)->ArgName("grid")->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Method, methods::Method::P526)->ArgName("grid")->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Method, methods::Method::Vogler)->ArgName("grid")->Arg(0)->Arg(1);

}  // namespace
