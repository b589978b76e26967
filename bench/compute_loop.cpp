// The C++ loop that the Python module is measured against (bench/python_bench.py): a
// million paths bounded and computed one after another, as a C++ program linking the
// library would, with their results kept in a vector made once.
//   compute_loop FILE COUNT REPEATS
// FILE holds the paths' nine inputs as nine float64 arrays of COUNT values each, one after
// another (d1_km ... power_w). Prints the best wall-clock and processor times of REPEATS
// loops, in seconds, and a sum of the results.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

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
  std::vector<PathResults> results(count);
  double bestWall = 1e300, bestCpu = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = CpuNow();
    for (std::size_t i = 0; i < count; ++i) {
      PathInputs path;
      for (int f = 0; f < kInputFieldCount; ++f)
        path.*MemberOf(static_cast<InputField>(f)) =
            columns[static_cast<std::size_t>(f) * count + i];
      bounds::Bound(path);
      results[i] = Compute(path);
    }
    bestCpu = std::min(bestCpu, CpuNow() - start);
    bestWall = std::min(
        bestWall,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  }
  // Keeps the results alive so that no part of the loop can be left out.
  double sum = 0;
  for (const PathResults& r : results) sum += r.totalLossDb;
  std::printf("%.6f %.6f %.17g\n", bestWall, bestCpu, sum);
  return 0;
}
