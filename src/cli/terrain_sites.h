#pragma once

#include "cli/byte_streams.h"
#include "cli/elevation_options.h"
#include "cli/exit_status.h"
#include "cli/terrain_run.h"

// kalpore2 terrain --dem RASTERS --sites FILE: one record per pair of sites in a list.
namespace cli {

/// Answers each row of the site list `sites` with the record of the profile between its
/// two sites, extracted from the rasters of `elevation` with its step and filling, the
/// row's antenna heights and frequency in place of the settings' where it gives them, and
/// the list's other cells copied through. A bad row (a cell that is not a number, sites
/// out of range, voids left) gets empty figures and the reason in `error`, and one line
/// on `messages` with its line and column; the others go on. Returns kBadData when any
/// row was bad, else kOk; throws RunFailure for a header that cannot be used and for
/// rasters that cannot be opened or read.
ExitStatus AnswerSitePairs(ByteSource& sites, const ElevationOptions& elevation,
                           const TerrainSettings& settings, ByteSink& output, ByteSink& messages,
                           unsigned threads);

}  // namespace cli
