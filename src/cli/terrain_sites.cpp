#include "cli/terrain_sites.h"

#include <optional>
#include <string>
#include <utility>

#include "cli/extracted_profile.h"
#include "cli/site_pairs.h"
#include "elevation/elevation_loader.h"
#include "text/number_text.h"

namespace cli {

namespace {

// Keeps what is written to it, so that the report of a row's voids becomes its fault.
class KeptText : public ByteSink {
 public:
  std::string text;

 protected:
  void Deliver(std::string_view bytes) override { text.append(bytes); }
};

// The lines of a report as one reason: "kalpore2: " dropped, lines joined with "; ".
std::string AsReason(const std::string& report) {
  constexpr std::string_view kPrefix = "kalpore2: ";
  std::string reason;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string_view line(report.data() + start, end - start);
    if (line.starts_with(kPrefix)) line.remove_prefix(kPrefix.size());
    if (!line.empty()) reason += (reason.empty() ? "" : "; ") + std::string(line);
    start = end + 1;
  }
  return reason;
}

}  // namespace

ExitStatus AnswerSitePairs(ByteSource& sites, const ElevationOptions& elevation,
                           const TerrainSettings& settings, ByteSink& output, ByteSink& messages,
                           unsigned threads) {
  std::optional<elevation::LoadedRasters> rasters;
  try {
    rasters.emplace(elevation.rasters);
  } catch (const elevation::ElevationError& error) {
    throw AsRunFailure(error);
  }
  std::optional<TerrainRun> run;
  const auto onHeader = [&](std::vector<std::string> passThroughNames) {
    run.emplace(settings, output, messages, threads, std::move(passThroughNames));
  };
  const auto onPair = [&](SitePair& pair) {
    elevation::ProfileRequest request = elevation.request;
    request.tx = pair.tx;
    request.rx = pair.rx;
    request.siteNames = {"tx", "rx"};  // a row's columns tx_lat, tx_lon, rx_lat, rx_lon
    TerrainRun::Handed handed{ProfileName(request),        settings.path,
                              std::move(pair.passThrough), std::move(pair.fault),
                              std::move(pair.column),      "line " + std::to_string(pair.line)};
    if (!handed.fault.empty()) {
      handed.name.clear();
      return run->Answer(std::move(handed));
    }
    if (pair.txHeightM) handed.path.txHeightMetres = *pair.txHeightM;
    if (pair.rxHeightM) handed.path.rxHeightMetres = *pair.rxHeightM;
    if (pair.frequencyMhz) {
      handed.path.frequencyMhz = *pair.frequencyMhz;
      handed.fault = analysis::FrequencyFault(text::Shortest(*pair.frequencyMhz),
                                              *pair.frequencyMhz, settings.options);
      if (!handed.fault.empty()) {
        handed.column = "freq_mhz";
        return run->Answer(std::move(handed));
      }
    }
    try {
      const elevation::ElevationProfile profile = rasters->Extract(request);
      KeptText report;
      if (ReportVoids(profile, request, report) != ExitStatus::kOk) {
        handed.fault = AsReason(report.text);
      } else {
        if (!report.text.empty()) messages.Write(report.text);
        handed.path.profile = TerrainProfileOf(profile);
      }
    } catch (const elevation::ElevationError& error) {
      // Sites that cannot be a path cost their row; rasters that fail end the run.
      if (error.Fault() != elevation::ElevationFault::kBadSites) throw AsRunFailure(error);
      handed.fault = error.what();
    }
    run->Answer(std::move(handed));
  };
  ReadSitePairs(sites, analysis::TerrainFieldNames(settings.options), onHeader, onPair);
  return run->Finish();
}

}  // namespace cli
