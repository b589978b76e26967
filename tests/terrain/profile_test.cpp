// The profile's own checks and the share of it over sea.

#include "terrain/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using terrain::Profile;
using terrain::Zone;

TEST(ProfileFault, NamesWhatMakesAProfileUnusable) {
  struct Row {
    Profile profile;
    std::string fault;
  };
  const Row rows[] = {
      {{{0, 1, 2}, {5, 6, 7}, {}}, ""},
      {{{0, 0.5, 2.25}, {5, 6, 7}, {Zone::Land, Zone::Sea, Zone::Sea}}, ""},
      {{{0, 1}, {5, 6}, {}}, "a profile needs at least three points"},
      {{{0, 1, 2}, {5, 6}, {}}, "distances and heights differ in number"},
      {{{0, 1, 2}, {5, 6, 7}, {Zone::Sea}}, "zones and points differ in number"},
      {{{0.1, 1, 2}, {5, 6, 7}, {}}, "the first distance must be 0"},
      {{{0, 1, 1}, {5, 6, 7}, {}}, "distances must increase strictly"},
      {{{0, 2, 1}, {5, 6, 7}, {}}, "distances must increase strictly"},
      {{{0, 1, 2}, {5, kNaN, 7}, {}}, "distances and heights must be finite"},
      {{{0, 1, std::numeric_limits<double>::infinity()}, {5, 6, 7}, {}},
       "distances and heights must be finite"},
  };
  for (const Row& row : rows) EXPECT_EQ(terrain::ProfileFault(row.profile), row.fault);
}

TEST(SeaFraction, CountsEachSpanHalfForEachEndsZone) {
  const Profile land{{0, 1, 3, 4}, {0, 0, 0, 0}, {}};
  EXPECT_EQ(terrain::SeaFraction(land), 0);
  const Profile sea{{0, 1, 3, 4}, {0, 0, 0, 0}, {Zone::Sea, Zone::Sea, Zone::Sea, Zone::Sea}};
  EXPECT_EQ(terrain::SeaFraction(sea), 1);
  // Land to 1 km, sea from 3 km: the 2 km between the coasts counts half.
  const Profile coast{{0, 1, 3, 4}, {0, 0, 0, 0}, {Zone::Land, Zone::Land, Zone::Sea, Zone::Sea}};
  EXPECT_DOUBLE_EQ(terrain::SeaFraction(coast), (1 + 1) / 4.0);
}

}  // namespace
