// The calculator's worked example through the library: the analysis that the command
// line runs, with the exact two-screen method beside the screen's, and the record's
// fields by the command line's names. Exits with 1 if a figure is not the one the
// calculator shows.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kalpore2/kalpore2.h"

int main() {
  const PathInputs entered{10, 5, 10, 200, 150, 100, 1, 1, 100};  // km, km, km, m, m, MHz, gains, W
  analysis::AnalysisOptions options;
  options.methods = *analysis::MethodsNamed("all");
  options.sideBySide = true;
  const analysis::PathAnalysis path = analysis::AnalysePath(entered, options);
  if (!path.hasResults) {
    std::printf("no results: %.*s\n", static_cast<int>(path.error.size()), path.error.data());
    return 1;
  }

  std::printf("kalpore2 %s (headers %s)\n", kalpore2::LibraryVersion(), kalpore2::kVersion);
  double voglerDb = 0;
  const analysis::RecordLayout layout = analysis::ComputeLayout(options);  // holds the names
  for (const analysis::NamedValue& field : analysis::RecordValues(layout, path)) {
    if (field.kind != analysis::Cell::Kind::kNumber) continue;
    const char* name = field.name.data();
    if (field.name.starts_with("total_loss_db"))
      std::printf("%.*s %.1f dB\n", static_cast<int>(field.name.size()), name, field.number);
    if (field.name == "diffraction_db_vogler") voglerDb = field.number;
  }

  // The calculator's screen shows 124.8 dB and 32.96 pW for this path; the exact
  // solution there is about 1.4 dB above the screen's 24.4 dB of diffraction loss.
  const PathResults& screen = path.results;
  const bool asShown = std::fabs(screen.totalLossDb - 124.8) < 0.05 &&
                       std::fabs(screen.powerPicowatts - 32.96) < 0.005 &&
                       !path.corrections.Any() &&
                       voglerDb > screen.diffraction1Db + screen.diffraction2Db &&
                       std::strcmp(kalpore2::LibraryVersion(), kalpore2::kVersion) == 0;
  return asShown ? 0 : 1;
}
