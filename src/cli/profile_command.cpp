// kalpore2 profile: one path drawn to scale.
#include <cmath>
#include <limits>

#include "analysis/path_analysis.h"
#include "cli/analysis_options.h"
#include "cli/file_names.h"
#include "cli/path_options.h"
#include "cli/picture_output.h"
#include "cli/subcommand.h"
#include "pictures/profile_figures.h"

namespace cli {

namespace {

double OrNone(const std::optional<double>& value) {
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

// What the profile shows of a path and of the one method asked for.
pictures::ProfileFigures FiguresOf(const analysis::PathAnalysis& path,
                                   std::optional<double> kFactor) {
  const analysis::ExtraFigures& a = *path.extra;
  const analysis::MethodFigures& method = a.methods[0];
  const PathResults& r = path.results;
  pictures::ProfileFigures f;
  f.span1Km = a.edges.span1Km;
  f.span2Km = a.edges.span2Km;
  f.span3Km = a.edges.span3Km;
  f.h1Metres = a.edges.h1Metres;
  f.h2Metres = a.edges.h2Metres;
  f.margin1Metres = r.margin1Metres;
  f.margin2Metres = r.margin2Metres;
  f.wavelengthMetres = a.wavelengthMetres;
  f.kFactor = kFactor;
  f.slant1Km = path.inputs.d1Km;
  f.slant2Km = path.inputs.d2Km;
  f.slant3Km = path.inputs.d3Km;
  f.edge1 = {OrNone(method.edge1Db), r.bendingAngle1Degrees};
  f.edge2 = {OrNone(method.edge2Db), r.bendingAngle2Degrees};
  f.basicLossDb = method.basicLossDb;
  f.totalLossDb = method.totalLossDb;
  f.overallLossDb = method.overallLossDb;
  f.methodName = std::string(method.choice.Name());
  f.frequencyMhz = path.inputs.frequencyMhz;
  return f;
}

class ProfileCommand : public Subcommand {
 public:
  explicit ProfileCommand(CLI::App& root)
      : parser_(*root.add_subcommand("profile", "One path drawn to scale, as SVG, PNG or PDF")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(
        std::string(
            "The picture's kind follows the file's extension. Heights are exaggerated by the\n"
            "factor written on the picture; the labels give the figures of the method.\n") +
        kWavelengthNote);
    AddPathOptions(parser_, paths_);
    AddAnalysisOptions(parser_, analysisTexts_, false);
    parser_.add_option("-o,--output", outputName_, "the picture: FILE.svg, FILE.png or FILE.pdf")
        ->type_name("FILE")
        ->check(NonEmptyFileName())
        ->required();
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io&) override {
    const PathInputs inputs = ReadPathOptions(paths_);
    analysis::AnalysisOptions options = ReadAnalysisOptions(analysisTexts_);
    if (options.methods.empty()) options.methods = {analysis::MethodChoice{}};
    RequirePictureKind(outputName_, "--output");
    const analysis::PathAnalysis path = analysis::AnalysePath(inputs, options);
    if (!path.hasResults) throw RunFailure(ExitStatus::kBadData, std::string(path.error));
    const pictures::ProfileFigures figures = FiguresOf(path, options.kFactor);
    WriteProfilePicture(outputName_, figures);
    return ExitStatus::kOk;
  }

 private:
  CLI::App& parser_;
  PathOptionTexts paths_;
  AnalysisOptionTexts analysisTexts_;
  std::string outputName_;
};

}  // namespace

std::unique_ptr<Subcommand> AddProfileCommand(CLI::App& root) {
  return std::make_unique<ProfileCommand>(root);
}

}  // namespace cli
