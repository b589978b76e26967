// kalpore2 extract: the terrain profile between two sites, from elevation rasters.
#include <optional>

#include "cli/elevation_options.h"
#include "cli/elevation_source.h"
#include "cli/extracted_profile.h"
#include "cli/file_names.h"
#include "cli/output_file.h"
#include "cli/subcommand.h"

namespace cli {

namespace {

class ExtractCommand : public Subcommand {
 public:
  explicit ExtractCommand(CLI::App& root)
      : parser_(*root.add_subcommand(
            "extract", "The terrain profile between two sites, from elevation rasters")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(
        "The path is the geodesic on the WGS 84 ellipsoid, cut into equal steps no longer\n"
        "than --step, both sites included; heights are interpolated bilinearly between\n"
        "pixel centres. The output is the profile CSV that 'kalpore2 terrain' reads:\n"
        "  distance_km,height_m,lat,lon,void,path\n"
        "A point where no raster has a valid height has an empty height_m and void true;\n"
        "the exit status is then 65 unless --fill linear filled it (void stays true).\n"
        "Exit statuses: 64 bad options or sites, 65 voids or a raster not in metres,\n"
        "66 a raster that cannot be opened, 73/74 output failures.");
    AddElevationOptions(parser_, texts_, true);
    parser_.add_option("-o,--output", outputName_, "write to FILE instead of standard output")
        ->type_name("FILE")
        ->check(NonEmptyFileName());
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    const ElevationOptions options = ReadElevationOptions(texts_);
    const elevation::ElevationProfile profile = ExtractFrom(options);
    const std::string name = ProfileName(options.request);
    if (outputName_.empty() || outputName_ == "-") {
      WriteProfileCsv(profile, name, io.output);
    } else {
      LateOutputFile file(outputName_);
      WriteProfileCsv(profile, name, file);
      file.Close();
    }
    WritePathMaps(options, profile, name);
    return ReportVoids(profile, options.request, io.messages);
  }

 private:
  CLI::App& parser_;
  ElevationOptionTexts texts_;
  std::string outputName_;
};

}  // namespace

std::unique_ptr<Subcommand> AddExtractCommand(CLI::App& root) {
  return std::make_unique<ExtractCommand>(root);
}

}  // namespace cli
