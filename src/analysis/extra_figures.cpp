#include "analysis/extra_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/input_bounds.h"
#include "numeric/constants.h"
#include "numeric/math.h"

namespace analysis {

namespace {

using numeric::HeldFinite;
using numeric::kMetresPerKm;
using numeric::kReceiverOhms;

MethodFigures ScreenFigures(const PathResults& r) {
  MethodFigures f;
  f.edge1Db = r.diffraction1Db;
  f.edge2Db = r.diffraction2Db;
  f.diffractionDb = r.diffraction1Db + r.diffraction2Db;
  f.basicLossDb = r.basicLossDb;
  f.totalLossDb = r.totalLossDb;
  f.overallLossDb = r.overallLossDb;
  f.powerPicowatts = r.powerPicowatts;
  f.voltageMicrovolts = r.voltageMicrovolts;
  f.form = r.twoEdgeRule ? "both tops in turn" : "1st top alone";
  return f;
}

// The losses and the received signal that follow from a method's diffraction loss, worked
// in logarithms so that no product of gains or ratio of powers leaves the double range.
MethodFigures FiguresOf(const methods::DiffractionEstimate& estimate, const PathInputs& in) {
  MethodFigures f;
  f.edge1Db = estimate.edge1Db;
  f.edge2Db = estimate.edge2Db;
  f.diffractionDb = estimate.totalDb;
  f.spacingCorrectionApplied = estimate.spacingCorrectionApplied;
  f.basicLossDb = methods::FreeSpaceLossDb(in.d1Km + in.d2Km + in.d3Km, in.frequencyMhz);
  f.totalLossDb = f.diffractionDb + f.basicLossDb;
  f.overallLossDb = f.totalLossDb - 10 * (std::log10(in.txGain) + std::log10(in.rxGain));
  if (in.powerWatts > 0) {
    const double lnPicowatts = std::log(in.powerWatts) + 12 * std::numbers::ln10 -
                               f.overallLossDb * std::numbers::ln10 / 10;
    f.powerPicowatts = HeldFinite(std::exp(lnPicowatts));
    f.voltageMicrovolts = HeldFinite(std::exp((std::log(kReceiverOhms) + lnPicowatts) / 2));
  }
  return f;
}

}  // namespace

ExtraFigures BeginExtraFigures(const PathInputs& bounded, const PathResults& flat,
                               std::optional<double> kFactor) {
  ExtraFigures a;
  const double s1 = flat.span1Km, s2 = flat.span2Km, s3 = flat.span3Km;
  if (kFactor) {
    a.bulge1Metres = methods::EarthBulgeMetres(s1, s2 + s3, *kFactor);
    a.bulge2Metres = methods::EarthBulgeMetres(s1 + s2, s3, *kFactor);
  }
  a.edges = {s1,
             s2,
             s3,
             HeldFinite(bounded.h1Metres + a.bulge1Metres),
             HeldFinite(bounded.h2Metres + a.bulge2Metres),
             bounded.frequencyMhz};
  a.wavelengthMetres = methods::WavelengthMetres(bounded.frequencyMhz);
  a.fresnel1Metres = methods::FirstFresnelRadiusMetres(s1, s2 + s3, bounded.frequencyMhz);
  a.fresnel2Metres = methods::FirstFresnelRadiusMetres(s1 + s2, s3, bounded.frequencyMhz);
  a.clearance1 = methods::ClearanceFraction(a.edges.h1Metres, a.fresnel1Metres);
  a.clearance2 = methods::ClearanceFraction(a.edges.h2Metres, a.fresnel2Metres);
  a.verdict1 = methods::ClearanceVerdict(a.clearance1);
  a.verdict2 = methods::ClearanceVerdict(a.clearance2);
  return a;
}

PathInputs WithSlantDistances(PathInputs into, const methods::EdgePath& path) {
  const double h1Km = path.h1Metres / kMetresPerKm, h2Km = path.h2Metres / kMetresPerKm;
  into.d1Km = std::hypot(path.span1Km, h1Km);
  into.d2Km = std::hypot(path.span2Km, h1Km - h2Km);
  into.d3Km = std::hypot(path.span3Km, h2Km);
  into.h1Metres = path.h1Metres;
  into.h2Metres = path.h2Metres;
  return into;
}

PathInputs RaisedPath(const PathInputs& bounded, const ExtraFigures& extra) {
  PathInputs raised = WithSlantDistances(bounded, extra.edges);
  bounds::Bound(raised);
  return raised;
}

bool AddMethodFigures(ExtraFigures& extra, const PathInputs& computed, const PathResults& screen,
                      const std::vector<MethodChoice>& choices) {
  bool trusted = true;
  extra.methodCount = 0;
  for (const MethodChoice& choice : choices) {
    MethodFigures figures;
    if (choice.IsScreen()) {
      figures = ScreenFigures(screen);
    } else {
      const methods::DiffractionEstimate estimate =
          methods::EstimateDiffraction(*choice.method, extra.edges);
      if (!estimate.failure.empty()) trusted = false;
      figures = FiguresOf(estimate, computed);
      figures.form = methods::FormOf(*choice.method, extra.edges);
    }
    figures.choice = choice;
    extra.methods[extra.methodCount++] = figures;
  }
  return trusted;
}

std::vector<std::string> FormChanges(const ExtraFigures& left, const ExtraFigures& right) {
  std::vector<std::string> changes;
  for (std::size_t i = 0; i < std::min(left.methodCount, right.methodCount); ++i) {
    const MethodFigures& a = left.methods[i];
    const MethodFigures& b = right.methods[i];
    if (a.choice.IsScreen() || a.form == b.form) continue;
    changes.push_back(std::string(b.choice.Name()) + ": " + std::string(b.form));
  }
  return changes;
}

}  // namespace analysis
