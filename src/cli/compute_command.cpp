// kalpore2 compute: one path from options.
#include "cli/analysis_options.h"
#include "cli/path_options.h"
#include "cli/record_writer.h"
#include "cli/subcommand.h"
#include "cli/text_report.h"

namespace cli {

namespace {

class ComputeCommand : public Subcommand {
 public:
  explicit ComputeCommand(CLI::App& root)
      : parser_(*root.add_subcommand("compute", "One path from options")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(
        std::string("Values outside the calculator's bounds are corrected as it corrects them; "
                    "the\noutput holds the values after correction and names the corrected "
                    "ones.\n") +
        kWavelengthNote);
    AddPathOptions(parser_, paths_);
    AddAnalysisOptions(parser_, analysisTexts_);
    parser_
        .add_option("--format", format_,
                    "text for a person (the calculator's results), csv or json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->default_str("text");
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    const PathInputs inputs = ReadPathOptions(paths_);
    const analysis::AnalysisOptions options = ReadAnalysisOptions(analysisTexts_);
    const analysis::PathAnalysis path = analysis::AnalysePath(inputs, options);
    if (!path.hasResults) throw RunFailure(ExitStatus::kBadData, std::string(path.error));
    if (format_ == "text") {
      io.output.Write(TextReport(path, options.kFactor));
    } else {
      const analysis::RecordLayout layout = analysis::ComputeLayout(options);
      const auto writer = MakeRecordWriter(
          format_ == "json" ? RecordFormat::kJson : RecordFormat::kCsv, layout, io.output);
      writer->Begin();
      writer->Write(path);
    }
    io.output.Flush();
    return ExitStatus::kOk;
  }

 private:
  CLI::App& parser_;
  PathOptionTexts paths_;
  AnalysisOptionTexts analysisTexts_;
  std::string format_ = "text";
};

}  // namespace

std::unique_ptr<Subcommand> AddComputeCommand(CLI::App& root) {
  return std::make_unique<ComputeCommand>(root);
}

}  // namespace cli
