#include "terrain/profile.h"

#include <cmath>

namespace terrain {

std::string ProfileFault(const Profile& profile) {
  const auto& d = profile.distanceKm;
  const auto& h = profile.heightMetres;
  if (d.size() != h.size()) return "distances and heights differ in number";
  if (!profile.zones.empty() && profile.zones.size() != d.size())
    return "zones and points differ in number";
  if (d.size() < kLeastProfilePoints) return "a profile needs at least three points";
  if (d.front() != 0) return "the first distance must be 0";
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (!std::isfinite(d[i]) || !std::isfinite(h[i])) return "distances and heights must be finite";
    if (i > 0 && !(d[i] > d[i - 1])) return "distances must increase strictly";
  }
  return {};
}

double SeaFraction(const Profile& profile) {
  const auto& z = profile.zones;
  if (z.empty()) return 0;
  const auto& d = profile.distanceKm;
  double seaKm = 0;
  for (std::size_t i = 1; i < d.size(); ++i) {
    const double span = d[i] - d[i - 1];
    seaKm += span * ((z[i - 1] == Zone::Sea ? 0.5 : 0) + (z[i] == Zone::Sea ? 0.5 : 0));
  }
  return seaKm / d.back();
}

}  // namespace terrain
