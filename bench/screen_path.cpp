#include "screen_path.h"

#include <cmath>

#include "engine/compute.h"

PathInputs ScreenInputsOf(const methods::EdgePath& p) {
  const double h1Km = p.h1Metres / 1000, h2Km = p.h2Metres / 1000;
  PathInputs in;
  in.d1Km = std::hypot(p.span1Km, h1Km);
  in.d2Km = std::hypot(p.span2Km, h1Km - h2Km);
  in.d3Km = std::hypot(p.span3Km, h2Km);
  in.h1Metres = p.h1Metres;
  in.h2Metres = p.h2Metres;
  in.frequencyMhz = p.frequencyMhz;
  in.txGain = in.rxGain = 1;
  in.powerWatts = 1;
  return in;
}

double ScreenDiffractionDb(const PathInputs& inputs) {
  const PathResults results = Compute(inputs);
  return results.diffraction1Db + results.diffraction2Db;
}
