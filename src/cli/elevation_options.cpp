#include "cli/elevation_options.h"

#include "cli/file_names.h"
#include "text/number_text.h"

namespace cli {

void AddElevationOptions(CLI::App& command, ElevationOptionTexts& texts, bool requireSites) {
  command
      .add_option("--dem", texts.dem,
                  "elevation rasters that GDAL reads (GeoTIFF, .hgt, VRT ...), in any\n"
                  "coordinate system, heights in metres; where several cover a point the\n"
                  "first listed with a valid height gives it")
      ->type_name("FILE[,FILE...]")
      ->delimiter(',')
      ->check(NonEmptyFileName());
  if (requireSites) command.get_option("--dem")->required();
  CLI::Option* tx = command
                        .add_option("--tx", texts.tx,
                                    "the transmitter: WGS 84 latitude and longitude in decimal "
                                    "degrees")
                        ->type_name("LAT,LON");
  CLI::Option* rx =
      command.add_option("--rx", texts.rx, "the receiver, as --tx")->type_name("LAT,LON");
  if (requireSites) {
    tx->required();
    rx->required();
  }
  command
      .add_option("--step", texts.step,
                  "the largest distance between profile points; default: the finest\n"
                  "raster's pixel size at the path's middle, at least 1 m")
      ->type_name("M");
  command
      .add_option("--fill", texts.fill,
                  "fill voids (points without a height) along the path: linear")
      ->type_name("HOW")
      ->check(CLI::IsMember({"linear"}));
  command
      .add_option("--max-gap", texts.maxGap,
                  "the longest void that --fill fills, between the heights on its sides")
      ->type_name("M")
      ->default_str(text::Shortest(elevation::kDefaultMaxGapM));
  command.add_option("--kml", texts.kml, "also write the path and the two sites as KML")
      ->type_name("FILE")
      ->check(NonEmptyFileName());
  command.add_option("--geojson", texts.geojson, "also write them as GeoJSON")
      ->type_name("FILE")
      ->check(NonEmptyFileName());
  CLI::Option* dem = command.get_option("--dem");
  for (const char* name : {"--tx", "--rx", "--step", "--fill", "--max-gap", "--kml", "--geojson"})
    command.get_option(name)->needs(dem);
}

namespace {

double ReadMetres(const std::string& text, const std::string& option, bool zeroAllowed) {
  const std::optional<double> value = text::ReadNumberText(text);
  if (!value || !std::isfinite(*value) || *value < 0 || (*value == 0 && !zeroAllowed))
    throw RunFailure(ExitStatus::kUsage, option + ": \"" + text + "\" is not a distance " +
                                             (zeroAllowed ? "of 0 m or more" : "above 0 m"));
  return *value;
}

}  // namespace

elevation::GeoPoint ReadSite(const std::string& text, const std::string& option) {
  const std::size_t comma = text.find(',');
  const std::optional<double> lat =
      comma == std::string::npos ? std::nullopt : text::ReadNumberText(text.substr(0, comma));
  const std::optional<double> lon =
      comma == std::string::npos ? std::nullopt : text::ReadNumberText(text.substr(comma + 1));
  if (!lat || !lon)
    throw RunFailure(ExitStatus::kUsage,
                     option + ": \"" + text + "\" is not LAT,LON in decimal degrees");
  return {*lat, *lon};
}

ElevationOptions ReadElevationOptions(const ElevationOptionTexts& texts) {
  ElevationOptions options;
  options.rasters = texts.dem;
  elevation::ProfileRequest& request = options.request;
  if (!texts.tx.empty()) request.tx = ReadSite(texts.tx, "--tx");
  if (!texts.rx.empty()) request.rx = ReadSite(texts.rx, "--rx");
  if (!texts.step.empty()) request.stepM = ReadMetres(texts.step, "--step", false);
  request.fillLinear = texts.fill == "linear";
  if (!texts.maxGap.empty()) request.maxGapM = ReadMetres(texts.maxGap, "--max-gap", true);
  options.kmlName = texts.kml;
  options.geojsonName = texts.geojson;
  return options;
}

ExitStatus StatusOf(elevation::ElevationFault fault) {
  switch (fault) {
    case elevation::ElevationFault::kBadSites:
      return ExitStatus::kUsage;
    case elevation::ElevationFault::kCannotOpen:
      return ExitStatus::kNoInput;
    case elevation::ElevationFault::kNotMetres:
      return ExitStatus::kBadData;
    case elevation::ElevationFault::kReadFailed:
      return ExitStatus::kIoError;
    case elevation::ElevationFault::kUnavailable:
      return ExitStatus::kUnavailable;
  }
  return ExitStatus::kNoInput;
}

RunFailure AsRunFailure(const elevation::ElevationError& error) {
  return RunFailure(StatusOf(error.Fault()), error.what());
}

}  // namespace cli
