#pragma once

// Both margins of a bounded path worked out in 50 significant digits from the same
// double inputs, with tan(atan(x)) taken as the x it is: the reference that shows
// whether a margin near 0 is really there.

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "model/path_inputs.h"

namespace engine_test {

struct PreciseMargins {
  double margin1Metres = 0, margin2Metres = 0;
};

inline PreciseMargins PreciseMarginsOf(const PathInputs& in) {
  using Real = boost::multiprecision::cpp_bin_float_50;
  const Real h1 = Real(in.h1Metres) / 1000, h2 = Real(in.h2Metres) / 1000;
  Real rise = h1 - h2;  // km, the tops' height difference, never exactly 0 in the engine
  if (rise == 0) rise = Real(0.00001) / 1000;
  const auto leg = [](const Real& slant, const Real& height) {
    return sqrt(slant * slant - height * height);
  };
  const Real l1 = leg(in.d1Km, h1), l2 = leg(in.d2Km, rise), l3 = leg(in.d3Km, h2);
  return {static_cast<double>(1000 * (h1 - l1 * h2 / (l1 + l2))),
          static_cast<double>(1000 * (h2 - l3 * h1 / (l2 + l3)))};
}

}  // namespace engine_test
