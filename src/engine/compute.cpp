#include "engine/compute.h"

#include <cmath>
#include <numbers>

#include "engine/construction.h"
#include "engine/engine_constants.h"
#include "engine/overflow_safe_math.h"
#include "engine/path_geometry.h"

namespace engine {
namespace {

/// Knife-edge diffraction loss J(v) = 6.9 + 20 log10(sqrt((v - 0.1)^2 + 1) + v - 0.1); a
/// negative loss counts as none. A parameter beyond the double range is stored as
/// +infinity and its loss comes from lnMagnitude = ln|v|.
double DiffractionLoss(double v, double lnMagnitude) {
  const double ln =
      v == HUGE_VAL ? std::numbers::ln2 + lnMagnitude : LnRootPlus(v - kParameterShift);
  const double loss = kGrazingLossDb + kFieldDbPerNeper * ln;
  return loss < 0 ? 0 : loss;
}

/// Basic free-space loss 20 log10(4 pi d / lambda) along the bent path of pathKm. The
/// quotient goes subnormal or to 0 only for extreme paths and frequencies; the logarithm
/// is then taken in parts.
double FreeSpaceLoss(const PathInputs& in, double wavelengthMetres, double pathKm) {
  const double quotient = wavelengthMetres / (4 * kMetresPerKm) / kPi / pathKm;
  if (IsNormalPositive(quotient) && std::isfinite(pathKm))
    return -kFieldDbPerNeper * std::log(quotient);
  return kFieldDbPerNeper * (LnSum(in.d1Km, in.d2Km, in.d3Km) + std::log(4 * kMetresPerKm * kPi) -
                             std::log(wavelengthMetres));
}

/// ln(GT * GR), also when the product exceeds the double range.
double LnGains(const PathInputs& in) {
  const double product = in.txGain * in.rxGain;
  return std::isfinite(product) ? std::log(product) : std::log(in.txGain) + std::log(in.rxGain);
}

/// Free-space field strength sqrt(30 P G) / d in microvolts per metre, for a power > 0.
double FieldStrength(const PathInputs& in, double pathKm) {
  const double product = kFieldImpedanceFactor * in.powerWatts * in.txGain;
  if (IsNormalPositive(product) && std::isfinite(pathKm))
    return std::sqrt(product) * kMetresPerKm / pathKm;
  const double lnRoot =
      (std::log(kFieldImpedanceFactor) + std::log(in.powerWatts) + std::log(in.txGain)) / 2;
  return HeldFinite(std::exp(lnRoot + std::log(kMetresPerKm) - LnSum(in.d1Km, in.d2Km, in.d3Km)));
}

/// The power in picowatts and the voltage in microvolts for a power > 0. Where the
/// power, the loss as a ratio or the result leaves the normal double range, both come
/// from the logarithm of the power, and a true value beyond the double range is held at
/// the largest one.
void ReceivedSignal(const PathInputs& in, PathResults& r) {
  const double picowatts = in.powerWatts * kPicowattsPerWatt;
  const double lossRatio = std::exp(r.overallLossDb / kPowerDbPerNeperFine);
  const double pin = picowatts / lossRatio;
  if (IsNormalPositive(picowatts) && IsNormalPositive(lossRatio) && pin >= DBL_MIN &&
      pin <= DBL_MAX / kReceiverOhms) {
    r.powerPicowatts = pin;
    r.voltageMicrovolts = std::sqrt(kReceiverOhms * pin);
    return;
  }
  const double lnPin =
      std::log(in.powerWatts) + 12 * std::numbers::ln10 - r.overallLossDb / kPowerDbPerNeperFine;
  r.powerPicowatts = HeldFinite(std::exp(lnPin));
  r.voltageMicrovolts = HeldFinite(std::exp((std::log(kReceiverOhms) + lnPin) / 2));
}

}  // namespace

}  // namespace engine

PathResults Compute(const PathInputs& in) {
  using namespace engine;
  const Construction c = geometry::Build(in);

  PathResults r;
  r.wavelengthMetres = c.wavelengthMetres;
  r.span1Km = c.legTxTop1Km;
  r.span2Km = c.legTop1Top2Km;
  r.span3Km = c.legTop2RxKm;
  r.margin1Metres = c.margin1Metres;
  r.margin2Metres = c.margin2Metres;
  r.twoEdgeRule = c.twoEdges;
  r.bendingAngle1Degrees = c.bendingAtTop1 * kDegreesPerRadian;
  r.bendingAngle2Degrees = c.bendingAtTop2 * kDegreesPerRadian;
  r.v1 = c.v1;
  r.v2 = c.v2;

  r.diffraction1Db = DiffractionLoss(c.v1, c.lnV1);
  r.diffraction2Db = DiffractionLoss(c.v2, c.lnV2);
  const double pathKm = in.d1Km + in.d2Km + in.d3Km;
  r.basicLossDb = FreeSpaceLoss(in, c.wavelengthMetres, pathKm);
  r.totalLossDb = (r.diffraction1Db + r.diffraction2Db) + r.basicLossDb;
  r.overallLossDb = r.totalLossDb - kPowerDbPerNeper * LnGains(in);

  // A negative power, like none, delivers no signal.
  if (!(in.powerWatts > 0)) return r;
  r.fieldMicrovoltsPerMetre = FieldStrength(in, pathKm);
  ReceivedSignal(in, r);
  return r;
}
