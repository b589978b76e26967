#include "cli/extracted_profile.h"

#include <algorithm>
#include <cmath>

#include "cli/record_writer.h"
#include "text/number_text.h"

namespace cli {

std::string ProfileName(const elevation::ProfileRequest& request) {
  return text::Shortest(request.tx.latDeg) + " " + text::Shortest(request.tx.lonDeg) + " to " +
         text::Shortest(request.rx.latDeg) + " " + text::Shortest(request.rx.lonDeg);
}

void WriteProfileCsv(const elevation::ElevationProfile& profile, const std::string& name,
                     ByteSink& sink) {
  std::string nameCell;
  AppendCsvField(nameCell, name);
  std::string rows = "distance_km,height_m,lat,lon,void,path\n";
  for (const elevation::ProfilePoint& point : profile.points) {
    text::AppendShortest(rows, point.distanceKm);
    rows += ',';
    if (!std::isnan(point.heightM)) text::AppendShortest(rows, point.heightM);
    rows += ',';
    text::AppendShortest(rows, point.latDeg);
    rows += ',';
    text::AppendShortest(rows, point.lonDeg);
    rows += point.isVoid ? ",true," : ",false,";
    rows += nameCell;
    rows += '\n';
    if (rows.size() > 1 << 16) {
      sink.Write(rows);
      rows.clear();
    }
  }
  sink.Write(rows);
  sink.Flush();
}

terrain::Profile TerrainProfileOf(const elevation::ElevationProfile& profile) {
  terrain::Profile terrain;
  for (const elevation::ProfilePoint& point : profile.points) {
    terrain.distanceKm.push_back(point.distanceKm);
    terrain.heightMetres.push_back(point.heightM);
  }
  return terrain;
}

ExitStatus ReportVoids(const elevation::ElevationProfile& profile,
                       const elevation::ProfileRequest& request, ByteSink& messages) {
  if (profile.voidPoints == 0) return ExitStatus::kOk;
  std::string report;
  if (profile.filledPoints > 0)
    report += "kalpore2: filled " + std::to_string(profile.filledPoints) + " of " +
              std::to_string(profile.points.size()) + " points where no raster has a height\n";
  if (!request.fillLinear) {
    const auto first = std::find_if(profile.points.begin(), profile.points.end(),
                                    [](const auto& point) { return point.isVoid; });
    report += "kalpore2: " + std::to_string(profile.voidPoints) + " of " +
              std::to_string(profile.points.size()) +
              " points have no height in any raster (the first at " +
              text::Shortest(first->distanceKm) +
              " km); give --fill linear to fill voids up to --max-gap\n";
  }
  for (const std::string& run : profile.unfilledVoids)
    report += "kalpore2: the void from " + run + " is longer than --max-gap (" +
              text::Shortest(request.maxGapM) + " m) or reaches an end of the path: not filled\n";
  messages.Write(report);
  messages.Flush();
  return request.fillLinear && profile.unfilledVoids.empty() ? ExitStatus::kOk
                                                             : ExitStatus::kBadData;
}

}  // namespace cli
