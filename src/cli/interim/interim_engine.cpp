// Until the engine's pure interface lands: Compute and Bound over the calculator state.
// Removed when the command line is built on the real engine.
#include <cmath>

#include "app/calculator_state.h"
#include "engine/compute.h"
#include "model/input_bounds.h"

void COMPUTE(CalculatorState& state);

PathResults Compute(const PathInputs& in) {
  CalculatorState s;
  s.D1 = in.d1Km;
  s.D2 = in.d2Km;
  s.D3 = in.d3Km;
  s.H1 = in.h1Metres;
  s.H2 = in.h2Metres;
  s.F = in.frequencyMhz;
  s.GT = in.txGain;
  s.GR = in.rxGain;
  s.WATTS = in.powerWatts;
  COMPUTE(s);
  PathResults r;
  r.wavelengthMetres = s.LAMBDA;
  r.span1Km = s.L1;
  r.span2Km = s.L2;
  r.span3Km = s.L3;
  r.margin1Metres = s.H5;
  r.margin2Metres = s.H6;
  r.twoEdgeRule = s.H6 >= 0;
  r.bendingAngle1Degrees = s.PHI1 * 57.2958;
  r.bendingAngle2Degrees = s.PHI2 * 57.2958;
  r.v1 = s.V1;
  r.v2 = s.V2;
  r.diffraction1Db = s.DB1;
  r.diffraction2Db = s.DB2;
  r.basicLossDb = s.DB3;
  r.totalLossDb = s.DB4;
  r.overallLossDb = s.DB5;
  r.fieldMicrovoltsPerMetre = s.FS;
  r.powerPicowatts = s.PIN;
  r.voltageMicrovolts = s.VIN;
  return r;
}

namespace bounds {

Corrections Bound(PathInputs& in) {
  Corrections corrections;
  for (int i = 0; i < kInputFieldCount; ++i)
    corrections.before[i] = in.*MemberOf(static_cast<InputField>(i));
  in.d1Km = SlantDistance(in.d1Km);
  in.d2Km = SlantDistance(in.d2Km);
  in.d3Km = SlantDistance(in.d3Km);
  in.h1Metres = Height(in.h1Metres, in.d1Km);
  in.h2Metres = Height(in.h2Metres, in.d3Km);
  in.d2Km = TopsDistance(in.d2Km, in.h1Metres, in.h2Metres);
  in.frequencyMhz = Frequency(in.frequencyMhz);
  in.txGain = Gain(in.txGain);
  in.rxGain = Gain(in.rxGain);
  for (int i = 0; i < kInputFieldCount; ++i) {
    const double after = in.*MemberOf(static_cast<InputField>(i));
    if (after != corrections.before[i]) corrections.changed |= static_cast<std::uint16_t>(1U << i);
  }
  return corrections;
}

}  // namespace bounds
