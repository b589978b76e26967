#include "engine/loss_budget.h"

#include <cmath>
#include <numbers>

#include "engine/overflow_safe_math.h"

namespace engine {
namespace {

/// Knife-edge diffraction loss J(v) = 6.9 + 20 log10(sqrt((v - 0.1)^2 + 1) + v - 0.1), with
/// 20 log10 taken as 8.686 ln; a negative loss counts as none. A parameter beyond the double
/// range is stored as +infinity and its loss comes from lnMagnitude = ln|v|.
double DiffractionLoss(double v, double lnMagnitude) {
  const double ln = v == HUGE_VAL ? std::numbers::ln2 + lnMagnitude : LnRootPlus(v - 0.1);
  const double loss = 6.9 + 8.686 * ln;
  return loss < 0 ? 0 : loss;
}

/// Basic free-space loss 20 log10(4 pi d / lambda) along the bent path of pathKm. The
/// quotient goes subnormal or to 0 only for extreme paths and frequencies; the logarithm
/// is then taken in parts.
double FreeSpaceLoss(const CalculatorState& s, double pathKm) {
  const double quotient = s.LAMBDA / 4000 / kPi / pathKm;
  if (IsNormalPositive(quotient) && std::isfinite(pathKm)) return -8.686 * std::log(quotient);
  return 8.686 * (LnSum(s.D1, s.D2, s.D3) + std::log(4000 * kPi) - std::log(s.LAMBDA));
}

/// ln(GT * GR), also when the product exceeds the double range.
double LnGains(const CalculatorState& s) {
  const double product = s.GT * s.GR;
  return std::isfinite(product) ? std::log(product) : std::log(s.GT) + std::log(s.GR);
}

/// Free-space field strength sqrt(30 P G) / d in microvolts per metre, for WATTS > 0.
double FieldStrength(const CalculatorState& s, double pathKm) {
  const double product = 30 * s.WATTS * s.GT;
  if (IsNormalPositive(product) && std::isfinite(pathKm)) return std::sqrt(product) * 1000 / pathKm;
  const double lnRoot = (std::log(30.0) + std::log(s.WATTS) + std::log(s.GT)) / 2;
  return HeldFinite(std::exp(lnRoot + std::log(1000.0) - LnSum(s.D1, s.D2, s.D3)));
}

/// PIN in picowatts and VIN in microvolts for WATTS > 0. Where the power, the loss as a
/// ratio or the result leaves the normal double range, both come from ln PIN, and a true
/// value beyond the double range is held at the largest one.
void ReceivedSignal(CalculatorState& s) {
  const double picowatts = s.WATTS * 1e12;
  const double lossRatio = std::exp(s.DB5 / 4.34294);
  const double pin = picowatts / lossRatio;
  if (IsNormalPositive(picowatts) && IsNormalPositive(lossRatio) && pin >= DBL_MIN &&
      pin <= DBL_MAX / 50) {
    s.PIN = pin;
    s.VIN = std::sqrt(50 * pin);
    return;
  }
  const double lnPin = std::log(s.WATTS) + 12 * std::numbers::ln10 - s.DB5 / 4.34294;
  s.PIN = HeldFinite(std::exp(lnPin));
  s.VIN = HeldFinite(std::exp((std::log(50.0) + lnPin) / 2));
}

}  // namespace

void ComputeLossBudget(CalculatorState& s, const ParameterMagnitudes& magnitudes) {
  s.DB1 = DiffractionLoss(s.V1, magnitudes.lnV1);
  s.DB2 = DiffractionLoss(s.V2, magnitudes.lnV2);

  const double pathKm = s.D1 + s.D2 + s.D3;
  s.DB3 = FreeSpaceLoss(s, pathKm);
  s.DB4 = (s.DB1 + s.DB2) + s.DB3;
  s.DB5 = s.DB4 - 4.343 * LnGains(s);

  // A negative power, like none, delivers no signal.
  if (!(s.WATTS > 0)) {
    s.FS = s.PIN = s.VIN = 0;
    return;
  }
  s.FS = FieldStrength(s, pathKm);
  ReceivedSignal(s);
}

}  // namespace engine
