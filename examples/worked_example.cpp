// The calculator's worked example through the library: the path bounded as the
// calculator bounds it, the screen's results, and the exact two-screen loss beside them.
// Exits with 1 if a figure is not the one the calculator shows.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kalpore2/kalpore2.h"

int main() {
  PathInputs path{10, 5, 10, 200, 150, 100, 1, 1, 100};  // km, km, km, m, m, MHz, gains, W
  const bounds::Corrections corrections = bounds::Bound(path);
  const PathResults screen = Compute(path);

  const methods::EdgePath edges{screen.span1Km, screen.span2Km, screen.span3Km,
                                path.h1Metres,  path.h2Metres,  path.frequencyMhz};
  const methods::DiffractionEstimate exact =
      methods::EstimateDiffraction(methods::Method::Vogler, edges);

  std::printf("kalpore2 %s (headers %s)\n", kalpore2::LibraryVersion(), kalpore2::kVersion);
  std::printf("total loss %.1f dB, received power %.2f pW, %s\n", screen.totalLossDb,
              screen.powerPicowatts, corrections.Any() ? "corrected" : "as entered");
  std::printf("diffraction loss: screen %.1f dB, exact %.1f dB\n",
              screen.diffraction1Db + screen.diffraction2Db, exact.totalDb);

  // The calculator's screen shows 124.8 dB and 32.96 pW for this path.
  const bool asShown = std::fabs(screen.totalLossDb - 124.8) < 0.05 &&
                       std::fabs(screen.powerPicowatts - 32.96) < 0.005 && !corrections.Any() &&
                       std::strcmp(kalpore2::LibraryVersion(), kalpore2::kVersion) == 0 &&
                       exact.failure.empty();
  return asShown ? 0 : 1;
}
