// The C++ loops that the Python module is measured against (bench/python_bench.py): a
// million paths bounded and computed one after another, as a C++ program linking the
// library would, with their results kept in a vector made once; and the same paths
// through analysis::AnalysePath.
//   compute_loop FILE COUNT REPEATS
// FILE holds the paths' nine inputs as nine float64 arrays of COUNT values each, one after
// another (d1_km ... power_w). Prints the best wall-clock and processor times of REPEATS
// loops, in seconds, of Bound and Compute, then of AnalysePath (the function the module
// calls for each path, as it calls it), and a sum of the results.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <utility>
#include <vector>

#include "analysis/path_analysis.h"
#include "engine/compute.h"
#include "model/input_bounds.h"

// This thread's processor time, in seconds: on a shared machine it leaves out the time
// other programs hold the core.
double CpuNow() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: compute_loop FILE COUNT REPEATS\n");
    return 64;
  }
  const std::size_t count = std::strtoull(argv[2], nullptr, 10);
  const int repeats = std::atoi(argv[3]);
  std::vector<double> columns(count * kInputFieldCount);
  std::ifstream file(argv[1], std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(columns.data()),
                 static_cast<std::streamsize>(columns.size() * sizeof(double)))) {
    std::fprintf(stderr, "compute_loop: cannot read %zu paths from %s\n", count, argv[1]);
    return 66;
  }
  // The path at `i`, as entered.
  const auto entered = [&](std::size_t i) {
    PathInputs path;
    for (int f = 0; f < kInputFieldCount; ++f)
      path.*MemberOf(static_cast<InputField>(f)) = columns[static_cast<std::size_t>(f) * count + i];
    return path;
  };
  // The best wall-clock and processor times of `repeats` runs of `loop`.
  const auto best = [&](auto loop) {
    double wall = 1e300, cpu = 1e300;
    for (int r = 0; r < repeats; ++r) {
      const auto wallStart = std::chrono::steady_clock::now();
      const double start = CpuNow();
      loop();
      cpu = std::min(cpu, CpuNow() - start);
      wall = std::min(
          wall,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    }
    return std::pair{wall, cpu};
  };

  std::vector<PathResults> results(count);
  const auto [computeWall, computeCpu] = best([&] {
    for (std::size_t i = 0; i < count; ++i) {
      PathInputs path = entered(i);
      bounds::Bound(path);
      results[i] = Compute(path);
    }
  });
  // The same paths through the analysis that the module and the command line call, as
  // the module calls it (written over one PathAnalysis), keeping the same results.
  std::vector<PathResults> analysed(count);
  const auto [analyseWall, analyseCpu] = best([&] {
    const analysis::AnalysisOptions screen;
    analysis::PathAnalysis path;
    for (std::size_t i = 0; i < count; ++i) {
      analysis::AnalysePath(entered(i), screen, path);
      analysed[i] = path.results;
    }
  });

  // Keeps the results alive so that no part of the loops can be left out.
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += results[i].totalLossDb + analysed[i].totalLossDb;
  std::printf("%.6f %.6f %.6f %.6f %.17g\n", computeWall, computeCpu, analyseWall, analyseCpu, sum);
  return 0;
}
