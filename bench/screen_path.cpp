#include "screen_path.h"

#include <cmath>

#include "engine/compute.h"

CalculatorState ScreenStateOf(const methods::EdgePath& p) {
  const double h1Km = p.h1Metres / 1000, h2Km = p.h2Metres / 1000;
  CalculatorState s;
  s.D1 = std::hypot(p.span1Km, h1Km);
  s.D2 = std::hypot(p.span2Km, h1Km - h2Km);
  s.D3 = std::hypot(p.span3Km, h2Km);
  s.H1 = p.h1Metres;
  s.H2 = p.h2Metres;
  s.F = p.frequencyMhz;
  s.GT = s.GR = 1;
  s.WATTS = 1;
  return s;
}

double ScreenDiffractionDb(CalculatorState& state) {
  COMPUTE(state);
  return state.DB1 + state.DB2;
}
