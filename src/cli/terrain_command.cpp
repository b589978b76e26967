// kalpore2 terrain: terrain profiles, one result per profile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "cli/calculator_keys.h"
#include "cli/elevation_options.h"
#include "cli/elevation_source.h"
#include "cli/extracted_profile.h"
#include "cli/file_names.h"
#include "cli/jobs_option.h"
#include "cli/output_file.h"
#include "cli/picture_output.h"
#include "cli/profile_reader.h"
#include "cli/subcommand.h"
#include "cli/terrain_picture.h"
#include "cli/terrain_run.h"
#include "cli/terrain_sites.h"
#include "methods/path_helpers.h"
#include "pictures/picture_kind.h"
#include "text/number_text.h"

namespace cli {

using analysis::TerrainMethod;

namespace {

constexpr const char* kFooter =
    "A profile is CSV with a header: distance_km,height_m (the ground above sea level at\n"
    "that distance from the transmitter), names matched without regard to case or\n"
    "surrounding blanks, read by the rules of batch. Distances start at 0 and increase\n"
    "strictly; at least three points, spaced as they come. Optional columns: path (a\n"
    "name: a file may hold many profiles, each a run of rows with the same path) and\n"
    "zone (land or sea, for the spherical-Earth term). A profile with a fault gets empty\n"
    "figures and the reason in error, and one line on standard error; the others go on,\n"
    "and the exit status is then 65.\n"
    "\n"
    "Instead of files, --dem RASTERS --tx LAT,LON --rx LAT,LON reads the profile from\n"
    "elevation rasters as 'kalpore2 extract' writes it, and computes on exactly those\n"
    "numbers; a profile with voids is refused (status 65) unless --fill linear fills them.\n"
    "--dem RASTERS --sites FILE does so for each row of a CSV list of links, read by the\n"
    "rules of batch: columns tx_lat,tx_lon,rx_lat,rx_lon, and optionally tx_height_m,\n"
    "rx_height_m and freq_mhz in place of the options (a blank cell keeps the option's\n"
    "value); other columns are copied to the front of each csv or json record, renamed\n"
    "in_NAME where an output field has their name. One record per row, in order; a bad\n"
    "row gets empty figures and the reason in error, and its line and column on standard\n"
    "error; the others go on, and the exit status is then 65.\n"
    "\n"
    "Methods:\n"
    "  delta-bullington  ITU-R P.526's general method (P.452-17 section 4.2): the\n"
    "                    Bullington loss of the profile, plus the spherical-Earth loss of\n"
    "                    a smooth path with modified antenna heights, less its Bullington\n"
    "                    loss. Land (permittivity 22, 0.003 S/m), sea (80, 5 S/m) where\n"
    "                    zone says so, mixed paths weighted by the share over sea.\n"
    "  bullington        Bullington's construction alone on the profile.\n"
    "  deygout           Deygout over the main edge and the main edge of each sub-path,\n"
    "                    three edges at most, each with the exact J(v).\n"
    "  screen, ep-exact, ep-lc, p526, vogler\n"
    "                    the two dominant edges handed to that two-edge method; screen is\n"
    "                    the interactive calculator on them.\n"
    "  all               every method, side by side.\n"
    "\n"
    "The dominant edges: the main edge is the point with the largest v over the whole\n"
    "path (heights above the line between the antennas, the Earth's bulge included);\n"
    "the second, the point with the largest v on the longer sub-path between the main\n"
    "edge and its terminal (the other one where that has no point above its chord).\n"
    "Each edge's v in the output is over the whole path. With no second edge, every\n"
    "two-edge method gives the exact knife-edge loss J(v) of the main edge (0 for\n"
    "v <= -0.78) and the calculator's inputs are empty.\n"
    "\n"
    "delta-bullington and bullington hold from 100 MHz to 50 GHz, as the recommendation\n"
    "states; a frequency outside is refused (status 64) while they are asked for. The\n"
    "other methods take any frequency. Wavelength c/f, c = 299 792 458 m/s, except\n"
    "screen, which takes 300/f as the calculator does.";

class TerrainCommand : public Subcommand {
 public:
  explicit TerrainCommand(CLI::App& root)
      : parser_(*root.add_subcommand("terrain", "Terrain profiles: one result per profile")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(kFooter);
    CLI::Option* files =
        parser_.add_option("file", inputNames_, "the profiles, CSV; - for standard input")
            ->type_name("FILE...")
            ->check(NonEmptyFileName());
    parser_.add_option("--freq", texts_.frequency, "frequency, MHz")->type_name("MHZ")->required();
    parser_
        .add_option("--tx-height", texts_.txHeight,
                    "transmitting antenna above the ground at the first point, m")
        ->type_name("M")
        ->required();
    parser_
        .add_option("--rx-height", texts_.rxHeight,
                    "receiving antenna above the ground at the last point, m")
        ->type_name("M")
        ->required();
    CLI::Option* k = parser_.add_option("--k", texts_.kFactor, "effective Earth-radius factor")
                         ->type_name("K")
                         ->default_str("4/3");
    CLI::Option* radius =
        parser_.add_option("--earth-radius", texts_.radius, "effective Earth radius, km")
            ->type_name("KM");
    k->excludes(radius);
    parser_.add_option("--polarisation", texts_.polarisation, "horizontal or vertical")
        ->type_name("POL")
        ->check(CLI::IsMember({"horizontal", "vertical"}))
        ->default_str("horizontal");
    parser_
        .add_option("--method", texts_.method,
                    "delta-bullington (the default), bullington, deygout, screen, ep-exact, "
                    "ep-lc, p526, vogler, or all side by side")
        ->type_name("NAME")
        ->check(CLI::IsMember(analysis::TerrainMethodWords()));
    parser_
        .add_option("--format", texts_.format,
                    "text for a person, csv, or json (one object per line)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->default_str("text");
    parser_
        .add_option("-o,--output", outputName_,
                    "write to FILE instead of standard output; FILE.svg, .png or .pdf draws the "
                    "profile (one profile only)")
        ->type_name("FILE")
        ->check(NonEmptyFileName());
    parser_
        .add_option("--tx-gain", texts_.txGain,
                    "numerical power gain of the transmitting antenna (1: isotropic)")
        ->type_name("G")
        ->default_str("1");
    parser_
        .add_option("--rx-gain", texts_.rxGain,
                    "numerical power gain of the receiving antenna (1: isotropic)")
        ->type_name("G")
        ->default_str("1");
    parser_.add_option("--power", texts_.power, "transmitter output power, W")
        ->type_name("W")
        ->default_str("1");
    AddJobsOption(parser_, jobs_);
    AddElevationOptions(parser_, elevationTexts_, false);
    files->excludes(parser_.get_option("--dem"));
    parser_
        .add_option("--sites", sitesName_,
                    "with --dem, a CSV list of links (tx_lat,tx_lon,rx_lat,rx_lon, and\n"
                    "optionally tx_height_m,rx_height_m,freq_mhz); one record per row")
        ->type_name("FILE")
        ->check(NonEmptyFileName())
        ->needs(parser_.get_option("--dem"))
        ->excludes(files)
        ->excludes(parser_.get_option("--tx"))
        ->excludes(parser_.get_option("--rx"))
        ->excludes(parser_.get_option("--kml"))
        ->excludes(parser_.get_option("--geojson"));
    parser_.add_flag("--calculator", calculator_,
                     "open the interactive calculator on the profile's two dominant edges (one "
                     "profile only)");
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    const TerrainSettings settings = ReadSettings();
    if (!sitesName_.empty()) return AnswerSites(io, settings);
    if (elevationTexts_.dem.empty() && inputNames_.empty())
      throw RunFailure(ExitStatus::kUsage,
                       "give the profiles, or --dem with --tx and --rx or --sites");
    if (!elevationTexts_.dem.empty()) {
      const ExitStatus voids = ProfileFromRasters(io);
      if (voids != ExitStatus::kOk) return voids;
    }
    for (const std::string& name : inputNames_)
      RefuseOutputThatIsTheInput(outputName_, io.outputFd, name == "-" ? "(standard input)" : name,
                                 name == "-" ? io.inputFd : -1);
    if (calculator_) return OpenOnProfile(io, settings);
    if (!outputName_.empty() && pictures::KindOfPath(outputName_)) return Draw(io, settings);
    // Created with the first record, so that a run refused before it leaves the file be.
    std::optional<LateOutputFile> outputFile;
    if (!outputName_.empty()) outputFile.emplace(outputName_);
    ByteSink& sink = outputFile ? static_cast<ByteSink&>(*outputFile) : io.output;

    TerrainRun run(settings, sink, io.messages, ReadJobs(jobs_));
    if (extracted_) run.Answer(extracted_->name, extracted_->profile, "");
    bool unopened = false;
    for (const std::string& name : inputNames_) {
      if (name == "-") {
        run.AnswerAll(io.input, "-");
        continue;
      }
      OpenedFile file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
      struct stat status {};
      if (file.Fd() < 0 || (::fstat(file.Fd(), &status) == 0 && S_ISDIR(status.st_mode))) {
        io.messages.Write("kalpore2: cannot open " + name + ": " +
                          std::strerror(file.Fd() < 0 ? errno : EISDIR) + "\n");
        io.messages.Flush();
        unopened = true;
        continue;
      }
      FdSource source(file.Fd());
      run.AnswerAll(source, name);
    }
    const ExitStatus status = run.Finish();
    if (outputFile) outputFile->Close();
    return unopened ? ExitStatus::kNoInput : status;
  }

 private:
  struct Texts {
    std::string frequency, txHeight, rxHeight, kFactor, radius, polarisation = "horizontal";
    std::string method, format = "text", txGain = "1", rxGain = "1", power = "1";
  };

  static double Number(const std::string& option, const std::string& text) {
    const std::optional<double> number = text::ReadNumberText(text);
    if (!number || !std::isfinite(*number))
      throw RunFailure(ExitStatus::kUsage, option + ": \"" + text + "\" is not a number");
    return *number;
  }

  static double AtLeastZero(const std::string& option, const std::string& text) {
    const double value = Number(option, text);
    if (value < 0) throw RunFailure(ExitStatus::kUsage, option + ": \"" + text + "\" is negative");
    return value;
  }

  static double Positive(const std::string& option, const std::string& text) {
    const double value = Number(option, text);
    if (!(value > 0))
      throw RunFailure(ExitStatus::kUsage, option + ": \"" + text + "\" is not positive");
    return value;
  }

  TerrainSettings ReadSettings() const {
    TerrainSettings s;
    s.path.frequencyMhz = Positive("--freq", texts_.frequency);
    s.path.txHeightMetres = AtLeastZero("--tx-height", texts_.txHeight);
    s.path.rxHeightMetres = AtLeastZero("--rx-height", texts_.rxHeight);
    const double k = texts_.kFactor.empty() ? 4.0 / 3 : Positive("--k", texts_.kFactor);
    s.path.earthRadiusKm = texts_.radius.empty() ? k * methods::kEarthRadiusKm
                                                 : Positive("--earth-radius", texts_.radius);
    s.path.polarisation = texts_.polarisation == "vertical" ? terrain::Polarisation::Vertical
                                                            : terrain::Polarisation::Horizontal;
    s.options.methods =
        *analysis::TerrainMethodsNamed(texts_.method.empty() ? "delta-bullington" : texts_.method);
    s.options.sideBySide = s.options.methods.size() > 1;
    s.options.txGain = Positive("--tx-gain", texts_.txGain);
    s.options.rxGain = Positive("--rx-gain", texts_.rxGain);
    s.options.powerWatts = AtLeastZero("--power", texts_.power);
    if (const std::string fault =
            analysis::FrequencyFault(texts_.frequency, s.path.frequencyMhz, s.options);
        !fault.empty())
      throw RunFailure(ExitStatus::kUsage, "--freq: " + fault);
    if (texts_.format != "text")
      s.format = texts_.format == "json" ? RecordFormat::kJson : RecordFormat::kCsv;
    return s;
  }

  // The one profile of the one input, with its figures, for the picture and the
  // calculator; `what` names the option in the messages.
  struct OneProfile {
    terrain::TerrainPath path;
    analysis::TerrainFigures figures;
    std::string name;
  };
  OneProfile ReadOneProfile(Io& io, const TerrainSettings& settings, const std::string& what) {
    if (extracted_) {
      OneProfile one{settings.path, {}, extracted_->name};
      one.path.profile = extracted_->profile;
      one.figures = analysis::AnalyseTerrain(one.path, settings.options);
      return one;
    }
    if (inputNames_.size() != 1)
      throw RunFailure(ExitStatus::kUsage, what + " takes one profile, not several files");
    const std::string& name = inputNames_.front();
    std::optional<OpenedFile> file;
    std::optional<FdSource> fileSource;
    if (name != "-") {
      file.emplace(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
      if (file->Fd() < 0)
        throw RunFailure(ExitStatus::kNoInput, "cannot open " + name + ": " + std::strerror(errno));
      fileSource.emplace(file->Fd());
    }
    std::vector<ReadProfile> profiles;
    ReadProfiles(fileSource ? static_cast<ByteSource&>(*fileSource) : io.input, name,
                 [&](ReadProfile& read) { profiles.push_back(std::move(read)); });
    if (profiles.size() != 1)
      throw RunFailure(ExitStatus::kUsage, what + " takes one profile; " + name + " holds " +
                                               std::to_string(profiles.size()));
    OneProfile one{settings.path, {}, profiles.front().name};
    one.path.profile = std::move(profiles.front().profile);
    std::string fault = profiles.front().fault;
    if (fault.empty()) fault = terrain::ProfileFault(one.path.profile);
    if (!fault.empty()) throw RunFailure(ExitStatus::kBadData, name + ": " + fault);
    one.figures = analysis::AnalyseTerrain(one.path, settings.options);
    return one;
  }

  // The calculator on the two dominant edges of the one profile of the one input.
  ExitStatus OpenOnProfile(Io& io, const TerrainSettings& settings) {
    const OneProfile one = ReadOneProfile(io, settings, "--calculator");
    if (!one.figures.calculatorInputs)
      throw RunFailure(
          ExitStatus::kBadData,
          inputNames_.front() + ": the profile has one edge, and the calculator needs two");
    return static_cast<ExitStatus>(OpenCalculator(io, KeysTyping(*one.figures.calculatorInputs)));
  }

  // The picture of the one profile of the one input.
  ExitStatus Draw(Io& io, const TerrainSettings& settings) {
    const OneProfile one = ReadOneProfile(io, settings, "a picture");
    const pictures::TerrainPicture picture = TerrainPictureOf(one.name, one.path, one.figures);
    WriteTerrainPicture(outputName_, picture);
    return ExitStatus::kOk;
  }

  // The profile from the rasters, computed on exactly as on the file that extract writes;
  // with voids left (not filled, or too long to fill), the run ends with 65 instead.
  ExitStatus ProfileFromRasters(Io& io) {
    if (elevationTexts_.tx.empty() || elevationTexts_.rx.empty())
      throw RunFailure(ExitStatus::kUsage, "--dem needs --tx and --rx, or --sites");
    const ElevationOptions options = ReadElevationOptions(elevationTexts_);
    const elevation::ElevationProfile profile = ExtractFrom(options);
    const std::string name = ProfileName(options.request);
    WritePathMaps(options, profile, name);
    const ExitStatus voids = ReportVoids(profile, options.request, io.messages);
    if (voids == ExitStatus::kOk) extracted_ = {name, TerrainProfileOf(profile)};
    return voids;
  }

  // One record per row of the site list, each on the profile between its sites.
  ExitStatus AnswerSites(Io& io, const TerrainSettings& settings) {
    if (calculator_ || (!outputName_.empty() && pictures::KindOfPath(outputName_)))
      throw RunFailure(ExitStatus::kUsage,
                       "--sites gives a record per link; a picture and the calculator take one "
                       "profile");
    const ElevationOptions options = ReadElevationOptions(elevationTexts_);
    const bool standardInput = sitesName_ == "-";
    RefuseOutputThatIsTheInput(outputName_, io.outputFd,
                               standardInput ? "(standard input)" : sitesName_,
                               standardInput ? io.inputFd : -1);
    std::optional<OpenedFile> sitesFile;
    std::optional<FdSource> sitesSource;
    if (!standardInput) {
      sitesFile.emplace(::open(sitesName_.c_str(), O_RDONLY | O_CLOEXEC));
      struct stat status {};
      if (sitesFile->Fd() < 0 ||
          (::fstat(sitesFile->Fd(), &status) == 0 && S_ISDIR(status.st_mode)))
        throw RunFailure(ExitStatus::kNoInput,
                         "cannot open " + sitesName_ + ": " +
                             std::strerror(sitesFile->Fd() < 0 ? errno : EISDIR));
      sitesSource.emplace(sitesFile->Fd());
    }
    // Created with the first record, so that a run refused before it leaves the file be.
    std::optional<LateOutputFile> outputFile;
    if (!outputName_.empty()) outputFile.emplace(outputName_);
    ByteSink& sink = outputFile ? static_cast<ByteSink&>(*outputFile) : io.output;
    const ExitStatus status =
        AnswerSitePairs(sitesSource ? static_cast<ByteSource&>(*sitesSource) : io.input, options,
                        settings, sink, io.messages, ReadJobs(jobs_));
    if (outputFile) outputFile->Close();
    return status;
  }

  struct ExtractedProfile {
    std::string name;
    terrain::Profile profile;
  };

  CLI::App& parser_;
  JobsOptionText jobs_;
  ElevationOptionTexts elevationTexts_;
  std::optional<ExtractedProfile> extracted_;
  bool calculator_ = false;
  std::vector<std::string> inputNames_;
  std::string outputName_;
  std::string sitesName_;
  Texts texts_;
};

}  // namespace

std::unique_ptr<Subcommand> AddTerrainCommand(CLI::App& root) {
  return std::make_unique<TerrainCommand>(root);
}

}  // namespace cli
