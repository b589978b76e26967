#pragma once

#include <cstddef>
#include <vector>

namespace cli {

/// `count` values from `from` to `to`, both included: evenly spaced, or with `logarithmic`
/// evenly spaced on a log scale (then both ends must be above 0). The ends are exactly
/// `from` and `to`, every value lies between them (finite for finite ends, whatever the
/// range) and they run in order. `count` is at least 2.
std::vector<double> SweepPoints(double from, double to, std::size_t count, bool logarithmic);

/// Where between two neighbouring values a change is marked: halfway, on the sweep's scale.
double Between(double a, double b, bool logarithmic);

}  // namespace cli
