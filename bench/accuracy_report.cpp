// The tables of docs/accuracy.md: every method beside Vogler's exact two-screen loss, on
// the published cases, on a grid of paths over the edges' parameters and on a seeded
// random set of paths, the screen's own figure beside them, and the steps the screen's
// figure takes where an obstruction stops being effective. Writes Markdown to standard
// output; scripts/accuracy-report.sh puts it into the document.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/compute.h"
#include "methods/diffraction.h"
#include "screen_path.h"
#include "support/edge_parameters.h"
#include "support/former_switches.h"

namespace {

using methods::EdgePath;
using methods::EstimateDiffraction;
using methods::Method;
using support::WithParameters;

struct Column {
  const char* name;
  double (*loss)(const EdgePath&);
};

template <Method kMethod>
double MethodDb(const EdgePath& p) {
  return EstimateDiffraction(kMethod, p).totalDb;
}

double ScreenDb(const EdgePath& p) {
  return ScreenDiffractionDb(ScreenInputsOf(p));
}

const Column kCompared[] = {
    {"ep-exact", MethodDb<Method::EpExact>},
    {"ep-lc", MethodDb<Method::EpLc>},
    {"deygout", MethodDb<Method::Deygout>},
    {"p526", MethodDb<Method::P526>},
    {"screen", ScreenDb},
};

void PublishedCases() {
  struct Case {
    const char* name;
    EdgePath path;
    double published;
  };
  const Case cases[] = {{"21", {0.8, 1.2, 0.8, 2.4, 2.0, 1500}, 13.991},
                        {"23", {1.6, 2.4, 1.6, 240, 200, 1500}, 71.448}};
  std::printf("| case | spans (m) | heights (m) | published | vogler |");
  for (const Column& c : kCompared) std::printf(" %s |", c.name);
  std::printf("\n|---|---|---|---|---|");
  for (size_t i = 0; i < std::size(kCompared); ++i) std::printf("---|");
  std::printf("\n");
  for (const Case& c : cases) {
    const EdgePath& p = c.path;
    std::printf("| %s | %.0f, %.0f, %.0f | %.1f, %.1f | %.3f | %.3f |", c.name, p.span1Km * 1000,
                p.span2Km * 1000, p.span3Km * 1000, p.h1Metres, p.h2Metres, c.published,
                MethodDb<Method::Vogler>(p));
    for (const Column& column : kCompared) std::printf(" %.3f |", column.loss(p));
    std::printf("\n");
  }
}

struct Layout {
  const char* name;
  EdgePath spans;
};

// Edge spacing from a tenth of the outer spans to twice them, and one lopsided path.
const Layout kLayouts[] = {
    {"5, 0.5, 5 km", {5, 0.5, 5, 0, 0, 1000}}, {"5, 2, 5 km", {5, 2, 5, 0, 0, 1000}},
    {"5, 5, 5 km", {5, 5, 5, 0, 0, 1000}},     {"2, 8, 2 km", {2, 8, 2, 0, 0, 1000}},
    {"1, 3, 9 km", {1, 3, 9, 0, 0, 1000}},
};
const double kParameters[] = {-1, -0.5, 0, 0.5, 1, 1.5, 2, 3, 5, 7, 10};

struct Errors {
  int count = 0;
  double sum = 0, sumAbs = 0, worst = 0;
  std::string where;
  void Add(double error, const std::string& at) {
    ++count;
    sum += error;
    sumAbs += std::fabs(error);
    if (std::fabs(error) > std::fabs(worst)) worst = error, where = at;
  }
};

struct LabelledPath {
  EdgePath path;
  std::string where;
  bool bothShadow;  ///< both Epstein-Peterson parameters at least 1
};

std::vector<LabelledPath> GridPaths() {
  std::vector<LabelledPath> paths;
  for (const Layout& layout : kLayouts) {
    for (double v1 : kParameters) {
      for (double v2 : kParameters) {
        char at[96];
        std::snprintf(at, sizeof at, "%s, v1 = %g, v2 = %g", layout.name, v1, v2);
        paths.push_back({WithParameters(layout.spans, v1, v2), at, v1 >= 1 && v2 >= 1});
      }
    }
  }
  return paths;
}

constexpr std::uint64_t kRandomSeed = 19;
constexpr int kRandomPaths = 2400;

/// A number in [0, 1) from the generator's raw bits, the same on every standard library
/// (the standard's distributions are not).
double Uniform(std::mt19937_64& bits) {
  return static_cast<double>(bits() >> 11) * 0x1.0p-53;
}

double LogUniform(std::mt19937_64& bits, double lo, double hi) {
  return lo * std::exp(Uniform(bits) * std::log(hi / lo));
}

/// Outer spans 0.1 to 50 km, the gap 10 m to 50 km, 30 MHz to 30 GHz (each evenly on a
/// log scale), and the two Epstein-Peterson parameters evenly from -3 to 12.
std::vector<LabelledPath> RandomPaths() {
  std::mt19937_64 bits(kRandomSeed);
  std::vector<LabelledPath> paths;
  for (int i = 0; i < kRandomPaths; ++i) {
    EdgePath spans;
    spans.span1Km = LogUniform(bits, 0.1, 50);
    spans.span2Km = LogUniform(bits, 0.01, 50);
    spans.span3Km = LogUniform(bits, 0.1, 50);
    spans.frequencyMhz = LogUniform(bits, 30, 30000);
    const double v1 = -3 + 15 * Uniform(bits), v2 = -3 + 15 * Uniform(bits);
    const EdgePath p = WithParameters(spans, v1, v2);
    char at[160];
    std::snprintf(at, sizeof at,
                  "%.4g, %.4g, %.4g km, %.4g, %.4g m, %.5g MHz (v1 = %.2f, v2 = %.2f)", p.span1Km,
                  p.span2Km, p.span3Km, p.h1Metres, p.h2Metres, p.frequencyMhz, v1, v2);
    paths.push_back({p, at, v1 >= 1 && v2 >= 1});
  }
  return paths;
}

void PrintErrors(const char* title, const std::vector<LabelledPath>& paths,
                 bool (*keep)(const LabelledPath&)) {
  std::printf(
      "\n%s\n\n| method | paths | mean error (dB) | mean size (dB) | worst (dB) | where |\n"
      "|---|---|---|---|---|---|\n",
      title);
  std::vector<double> exact;
  int failures = 0;
  for (const LabelledPath& p : paths) {
    const methods::DiffractionEstimate e = EstimateDiffraction(Method::Vogler, p.path);
    failures += !e.failure.empty();
    exact.push_back(e.failure.empty() ? e.totalDb : std::nan(""));
  }
  for (const Column& column : kCompared) {
    Errors errors;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (!keep(paths[i]) || std::isnan(exact[i])) continue;
      errors.Add(column.loss(paths[i].path) - exact[i], paths[i].where);
    }
    std::printf("| %s | %d | %+.2f | %.2f | %+.2f | %s |\n", column.name, errors.count,
                errors.sum / errors.count, errors.sumAbs / errors.count, errors.worst,
                errors.where.c_str());
  }
  if (failures > 0)
    std::printf("\n(vogler reported %d unconverged integrals, left out)\n", failures);
}

bool Every(const LabelledPath&) {
  return true;
}
bool BothShadow(const LabelledPath& p) {
  return p.bothShadow;
}
bool NotBothShadow(const LabelledPath& p) {
  return !p.bothShadow;
}

/// The screen's total diffraction loss just before and just after the 2nd top stops rising
/// above its line (from a margin above 0 to one of 0, where the screen takes the first
/// alone), as `inputs` goes from `effective` to `not_` along one value (bisection).
struct Step {
  double at, beforeDb, afterDb;
};

Step ScreenStep(PathInputs inputs, double PathInputs::*member, double effective, double not_) {
  for (int i = 0; i < 200; ++i) {
    const double mid = (effective + not_) / 2;
    if (mid == effective || mid == not_) break;
    inputs.*member = mid;
    (Compute(inputs).margin2Metres > 0 ? effective : not_) = mid;
  }
  inputs.*member = effective;
  const double before = ScreenDiffractionDb(inputs);
  inputs.*member = not_;
  return {effective, before, ScreenDiffractionDb(inputs)};
}

/// Each method's change across the places where the closed forms used to switch formula,
/// and what is left: the split between the edges where the main edge changes, and P.526's
/// separation correction at the one point where both tops lie on the line.
void PrintMethodSteps() {
  std::printf(
      "\n### What is left of the methods' steps\n\n"
      "The change of the total diffraction loss across each place where a closed form used\n"
      "to switch formula at once (a step of 1e-7 in the deciding parameter, or 0.1 mm in a\n"
      "height), in dB:\n\n| where |");
  for (const methods::MethodName& m : methods::kMethodNames) std::printf(" %s |", m.name.data());
  std::printf("\n|---|");
  for (std::size_t i = 0; i < methods::kMethodNames.size(); ++i) std::printf("---|");
  std::printf("\n");
  double largestSplit = 0;
  std::string splitWhere;
  for (const support::Crossing& row : support::FormerSwitches()) {
    std::printf("| %s |", row.what.c_str());
    for (const methods::MethodName& m : methods::kMethodNames) {
      const methods::DiffractionEstimate below = EstimateDiffraction(m.method, row.below);
      const methods::DiffractionEstimate above = EstimateDiffraction(m.method, row.above);
      std::printf(" %.4f |", std::fabs(above.totalDb - below.totalDb));
      if (!row.splitKept && below.edge1Db && above.edge1Db &&
          std::fabs(*above.edge1Db - *below.edge1Db) > largestSplit) {
        largestSplit = std::fabs(*above.edge1Db - *below.edge1Db);
        splitWhere = row.what;
      }
    }
    std::printf("\n");
  }
  std::printf(
      "\nWhere the main edge changes, deygout and p526 give each edge another share of the\n"
      "same total: up to %.2f dB moves from one edge to the other (%s).\n",
      largestSplit, splitWhere.c_str());
  const auto p526 = [](double h1, double h2) {
    return EstimateDiffraction(Method::P526, {5, 0.5, 5, h1, h2, 1000}).totalDb;
  };
  const auto exact = [](double h1, double h2) {
    return EstimateDiffraction(Method::Vogler, {5, 0.5, 5, h1, h2, 1000}).totalDb;
  };
  std::printf(
      "\nP.526's factor (q/p)^(2p) has no limit where both tops lie on the line between the\n"
      "antennas: it is near 1 on every way into that point but where one top lies exactly on\n"
      "the line, where it is 0. So on 5, 0.5, 5 km at 1000 MHz p526 gives %.2f dB with both\n"
      "tops on the line and %.2f dB with the first exactly on it and the second 0.1 mm above\n"
      "(vogler %.2f). Near that point the correction also passes quickly from whole to none\n"
      "where the other top sinks below the line as far as the main one rises above it: with\n"
      "the first top 1 mm above, %.2f dB with the second 1 um below the line, %.2f dB 0.5 mm\n"
      "below and %.2f dB 1 mm below (vogler %.2f to %.2f), continuous but steep.\n",
      p526(0, 0), p526(0, 1e-4), exact(0, 1e-4), p526(1e-3, -1e-6), p526(1e-3, -5e-4),
      p526(1e-3, -1e-3), exact(1e-3, -1e-6), exact(1e-3, -1e-3));
}

void PrintScreenSteps() {
  std::printf(
      "\n### The screen's steps\n\n"
      "The screen takes the first obstruction alone as soon as the second no longer rises\n"
      "above the line from the first top to the receiver, so its loss steps there.\n\n"
      "| path | varied | the 2nd top reaches its line at | loss above (dB) | at and below (dB) | "
      "step (dB) |\n"
      "|---|---|---|---|---|---|\n");
  PathInputs example{};
  example.d1Km = 10, example.d2Km = 5, example.d3Km = 10;
  example.h1Metres = 200, example.h2Metres = 150, example.frequencyMhz = 100;
  example.txGain = example.rxGain = 1, example.powerWatts = 100;
  const Step d3 = ScreenStep(example, &PathInputs::d3Km, 10, 30);
  std::printf(
      "| the worked example (10, 5, D3 km, 200, 150 m, 100 MHz) | D3 | %.3f km | %.2f | %.2f | "
      "%+.2f |\n",
      d3.at, d3.beforeDb, d3.afterDb, d3.afterDb - d3.beforeDb);
  const EdgePath close = WithParameters({5, 0.5, 5, 0, 0, 1000}, 10, 1);
  const Step h2 = ScreenStep(ScreenInputsOf(close), &PathInputs::h2Metres, close.h2Metres,
                             WithParameters({5, 0.5, 5, 0, 0, 1000}, 10, -1).h2Metres);
  std::printf(
      "| spans 5, 0.5, 5 km, 1000 MHz, 1st top at v1 = 10 (%.2f m) | 2nd height | %.3f m | %.2f | "
      "%.2f | "
      "%+.2f |\n",
      close.h1Metres, h2.at, h2.beforeDb, h2.afterDb, h2.afterDb - h2.beforeDb);
}

/// A path on which the screen is far from the exact loss: both tops below the line between
/// the antennas, the first far below the line from the transmitter to the second; the
/// screen measures the second from the sunken first top and finds it deep in shadow.
void PrintScreenFarOff() {
  PathInputs in{};
  in.d1Km = 4.5526028580552165, in.d2Km = 0.11900180956324222, in.d3Km = 81.42769598996931;
  in.h1Metres = -90.00259424014699, in.h2Metres = -18.769700790475238;
  in.frequencyMhz = 12485.745501752812;
  in.txGain = in.rxGain = 1, in.powerWatts = 1;
  const PathResults r = Compute(in);
  EdgePath p{r.span1Km, r.span2Km, r.span3Km, in.h1Metres, in.h2Metres, in.frequencyMhz};
  std::printf(
      "\nFar off: on D1 = %.4f, D2 = %.4f, D3 = %.4f km, heights %.4f and %.4f m, %.2f MHz\n"
      "(both tops below the line between the antennas; the first not effective, the second\n"
      "measured from it and so %.0f m above its line) the screen gives %.2f dB of diffraction\n"
      "loss where the exact loss is %.2f dB.\n",
      in.d1Km, in.d2Km, in.d3Km, in.h1Metres, in.h2Metres, in.frequencyMhz, r.margin2Metres,
      r.diffraction1Db + r.diffraction2Db, EstimateDiffraction(Method::Vogler, p).totalDb);
}

}  // namespace

int main() {
  std::printf("### Published cases (1500 MHz, dB)\n\n");
  PublishedCases();
  const std::vector<LabelledPath> grid = GridPaths();
  std::printf(
      "\n### Error against vogler on the grid\n\n"
      "Spans 5-0.5-5, 5-2-5, 5-5-5, 2-8-2 and 1-3-9 km at 1000 MHz; the two tops at\n"
      "the heights that give each pair of Epstein-Peterson parameters v1, v2 from\n"
      "{-1, -0.5, 0, 0.5, 1, 1.5, 2, 3, 5, 7, 10}. Error = method - vogler.\n");
  PrintErrors("All 605 paths:", grid, Every);
  PrintErrors("Both edges shadowing (v1, v2 >= 1):", grid, BothShadow);
  PrintErrors("At least one edge near or below its line (v1 or v2 < 1):", grid, NotBothShadow);
  std::printf(
      "\n### Error against vogler on random paths\n\n"
      "%d paths drawn with std::mt19937_64 seeded %llu: outer spans 0.1 to 50 km, the gap\n"
      "10 m to 50 km, 30 MHz to 30 GHz, each evenly on a log scale; the two Epstein-Peterson\n"
      "parameters evenly from -3 to 12.\n",
      kRandomPaths, static_cast<unsigned long long>(kRandomSeed));
  const std::vector<LabelledPath> random = RandomPaths();
  PrintErrors("All random paths:", random, Every);
  PrintErrors("Both edges shadowing (v1, v2 >= 1):", random, BothShadow);
  PrintMethodSteps();
  PrintScreenSteps();
  PrintScreenFarOff();
  return 0;
}
