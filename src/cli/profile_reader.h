#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/byte_streams.h"
#include "terrain/profile.h"

// Terrain profiles from CSV: a header naming distance_km and height_m (and optionally
// path and zone), then one point per row. A file holds one profile, or many as runs of
// rows with the same path. Streaming: only the profile being read is held.
namespace cli {

/// One profile as read, handed over when its last row has been read.
struct ReadProfile {
  std::string name;  ///< its path cell, or the name of the input without a path column
  terrain::Profile profile;
  std::uint64_t firstLine = 0;  ///< the line of its first row, from 1
  /// What was wrong with it, as "line 7, column height_m: ..." ; empty when it is good.
  /// Only the first fault of a profile is kept.
  std::string fault;
};

/// Reads every profile of the input in order and hands each to `onProfile`. A header
/// that cannot be used gives one profile named `inputName` with the fault. The CSV
/// rules are batch's (RFC 4180, CRLF, a byte-order mark, blank lines passed over); the
/// names of the header are matched without regard to case or surrounding blanks; other
/// columns are left unread.
void ReadProfiles(ByteSource& input, const std::string& inputName,
                  const std::function<void(ReadProfile&)>& onProfile);

}  // namespace cli
