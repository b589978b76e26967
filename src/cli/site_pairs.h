#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/byte_streams.h"
#include "elevation/elevation_profile.h"

// Site lists: CSV with a header naming tx_lat, tx_lon, rx_lat and rx_lon, and optionally
// tx_height_m, rx_height_m and freq_mhz; one link per row. Read by the rules of batch:
// names matched without regard to case or surrounding blanks, other columns copied
// through, a bad row costing only itself.
namespace cli {

/// One row of a site list, as read.
struct SitePair {
  std::uint64_t line = 0;  ///< the row's line, from 1
  elevation::GeoPoint tx;
  elevation::GeoPoint rx;
  std::optional<double> txHeightM;     ///< none: the option's
  std::optional<double> rxHeightM;     ///< none: the option's
  std::optional<double> frequencyMhz;  ///< none: the option's
  std::vector<std::string> passThrough;
  std::string column;  ///< the cell at fault, empty when the row itself is
  std::string fault;   ///< empty when the row is good
};

/// Reads a site list: `onHeader` gets the names of the columns copied through (renamed
/// as batch renames them when one is among `outputNames`), then `onPair` each row in
/// order. Throws RunFailure (usage) for a header that cannot be used, or none.
void ReadSitePairs(ByteSource& input, const std::vector<std::string>& outputNames,
                   const std::function<void(std::vector<std::string>)>& onHeader,
                   const std::function<void(SitePair&)>& onPair);

}  // namespace cli
