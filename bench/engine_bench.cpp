// The cost of one Compute on the worked path, beside the cost of the maths-library calls
// it makes: the ratio of the two is what the engine's own care (overflow-safe forms,
// range checks) adds to its arithmetic.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/compute.h"

namespace {

// 10, 5, 10 km; 200, 150 m; 100 MHz; unit gains; 100 W.
constexpr PathInputs kWorkedPath{10, 5, 10, 200, 150, 100, 1, 1, 100};

void BM_Compute(benchmark::State& state) {
  PathInputs in = kWorkedPath;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);  // the parameters are unknown to the compiler each time
    PathResults results = Compute(in);
    benchmark::DoNotOptimize(results);  // and every result is kept
  }
}
BENCHMARK(BM_Compute);

struct Results {
  double r[16];
};

// The maths calls of one computation, on the same arguments and in the same dependency
// order, with only the arithmetic that links them: 9 sqrt, 5 atan, 2 sin, 2 cos, 2 hypot,
// 4 log and 1 exp.
[[gnu::noinline]] void MathsOfOneComputation(const PathInputs& in, Results& out) {
  const double lambda = 300 / in.frequencyMhz;
  const double h1 = in.h1Metres / 1000, h2 = in.h2Metres / 1000,
               h4 = (in.h1Metres - in.h2Metres) / 1000;
  const double l1 = std::sqrt(in.d1Km * in.d1Km - h1 * h1);
  const double l2 = std::sqrt(in.d2Km * in.d2Km - h4 * h4);
  const double l3 = std::sqrt(in.d3Km * in.d3Km - h2 * h2);
  out.r[0] = std::atan(h1 / l1);
  out.r[1] = std::atan(h4 / l2);
  const double theta3 = std::atan(h2 / (l1 + l2));
  const double theta4 = std::atan(h1 / (l2 + l3));
  out.r[2] = std::atan(h2 / l3);
  const double h5 = in.h1Metres - 1000 * l1 * (std::sin(theta3) / std::cos(theta3));
  const double h6 = in.h2Metres - 1000 * l3 * (std::sin(theta4) / std::cos(theta4));
  out.r[3] = std::hypot(h1, l2 + l3);
  out.r[4] = std::hypot(h2, l1 + l2);
  const double v1 = h5 * std::sqrt((1 / in.d1Km + 1 / in.d2Km) / 500 / lambda) - 0.1;
  const double v2 = h6 * std::sqrt((1 / in.d2Km + 1 / in.d3Km) / 500 / lambda) - 0.1;
  const double db1 = 6.9 + 8.686 * std::log(std::sqrt(v1 * v1 + 1) + v1);
  const double db2 = 6.9 + 8.686 * std::log(std::sqrt(v2 * v2 + 1) + v2);
  const double path = in.d1Km + in.d2Km + in.d3Km;
  const double db3 = -8.686 * std::log(lambda / 4000 / 3.141592653589793 / path);
  const double db5 = db1 + db2 + db3 - 4.343 * std::log(in.txGain * in.rxGain);
  out.r[5] = std::sqrt(30 * in.powerWatts * in.txGain) * 1000 / path;
  const double pin = in.powerWatts * 1e12 / std::exp(db5 / 4.34294);
  out.r[6] = pin;
  out.r[7] = std::sqrt(50 * pin);
}

void BM_MathsBaseline(benchmark::State& state) {
  PathInputs in = kWorkedPath;
  Results out{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    MathsOfOneComputation(in, out);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MathsBaseline);

}  // namespace
