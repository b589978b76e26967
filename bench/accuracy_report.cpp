// The tables of docs/accuracy.md: every method beside Vogler's exact two-screen loss, on
// the published cases and on a grid of paths over the edges' parameters, and the screen's
// own figure beside them. Writes Markdown to standard output; scripts/accuracy-report.sh
// puts it into the document.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "methods/diffraction.h"
#include "screen_path.h"
#include "support/edge_parameters.h"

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

void PrintErrors(const char* title, bool (*keep)(double, double)) {
  std::printf(
      "\n%s\n\n| method | paths | mean error (dB) | mean size (dB) | worst (dB) | where |\n"
      "|---|---|---|---|---|---|\n",
      title);
  for (const Column& column : kCompared) {
    Errors errors;
    int failures = 0;
    for (const Layout& layout : kLayouts) {
      for (double v1 : kParameters) {
        for (double v2 : kParameters) {
          if (!keep(v1, v2)) continue;
          const EdgePath p = WithParameters(layout.spans, v1, v2);
          const methods::DiffractionEstimate exact = EstimateDiffraction(Method::Vogler, p);
          if (!exact.failure.empty()) ++failures;
          char at[96];
          std::snprintf(at, sizeof at, "%s, v1 = %g, v2 = %g", layout.name, v1, v2);
          errors.Add(column.loss(p) - exact.totalDb, at);
        }
      }
    }
    std::printf("| %s | %d | %+.2f | %.2f | %+.2f | %s |\n", column.name, errors.count,
                errors.sum / errors.count, errors.sumAbs / errors.count, errors.worst,
                errors.where.c_str());
    if (failures > 0) std::printf("\n(vogler reported %d unconverged integrals)\n", failures);
  }
}

}  // namespace

int main() {
  std::printf("### Published cases (1500 MHz, dB)\n\n");
  PublishedCases();
  std::printf(
      "\n### Error against vogler on the grid\n\n"
      "Spans 5-0.5-5, 5-2-5, 5-5-5, 2-8-2 and 1-3-9 km at 1000 MHz; the two tops at\n"
      "the heights that give each pair of Epstein-Peterson parameters v1, v2 from\n"
      "{-1, -0.5, 0, 0.5, 1, 1.5, 2, 3, 5, 7, 10}. Error = method - vogler.\n");
  PrintErrors("All 605 paths:", [](double, double) { return true; });
  PrintErrors("Both edges shadowing (v1, v2 >= 1):",
              [](double v1, double v2) { return v1 >= 1 && v2 >= 1; });
  PrintErrors("At least one edge near or below its line (v1 or v2 < 1):",
              [](double v1, double v2) { return v1 < 1 || v2 < 1; });
  return 0;
}
