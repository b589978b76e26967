// kalpore2 batch: one path per CSV row.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "analysis/input_names.h"
#include "cli/analysis_options.h"
#include "cli/batch_run.h"
#include "cli/file_names.h"
#include "cli/jobs_option.h"
#include "cli/output_file.h"
#include "cli/subcommand.h"
#include "text/number_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

namespace {

std::string ColumnList() {
  std::string text;
  for (const InputName& input : kInputNames) {
    if (!text.empty()) text += ", ";
    text += input.column;
    if (!input.required) text += " (default " + text::Shortest(input.defaultValue) + ")";
  }
  return text;
}

class BatchCommand : public Subcommand {
 public:
  explicit BatchCommand(CLI::App& root)
      : parser_(
            *root.add_subcommand("batch", "One path per CSV row of FILE, or of standard input")) {
    parser_.footer(
        "The input is CSV with a header row. Input columns, in any order, named without\n"
        "regard to case or surrounding blanks:\n  " +
        ColumnList() +
        "\n"
        "Any other column is copied through to the start of its output row, as in_NAME\n"
        "when it has the name of an output column.\n"
        "Every data row gets one output row, in input order. A bad row gets empty results\n"
        "and the reason in the error column, and one line on standard error; the exit\n"
        "status is then 65.\n" +
        std::string(kWavelengthNote));
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.add_option("file", inputName_, "the CSV input; - or none for standard input")
        ->type_name("FILE")
        ->check(NonEmptyFileName());
    parser_
        .add_option("-o,--output", outputName_,
                    "write to FILE instead of standard output (- or none: standard output)")
        ->type_name("FILE")
        ->check(NonEmptyFileName());
    parser_.add_option("--format", format_, "csv, or jsonl for one JSON object per line")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv", "jsonl"}))
        ->default_str("csv");
    parser_.add_flag("--no-header", noHeader_,
                     "write no CSV header row (for joining the outputs of several runs)");
    AddAnalysisOptions(parser_, analysisTexts_);
    AddJobsOption(parser_, jobs_);
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    const analysis::AnalysisOptions analysis = ReadAnalysisOptions(analysisTexts_);
    const unsigned jobs = ReadJobs(jobs_);
    std::optional<OpenedFile> inputFile;
    int inputFd = io.inputFd;
    if (!inputName_.empty() && inputName_ != "-") {
      inputFile.emplace(::open(inputName_.c_str(), O_RDONLY | O_CLOEXEC));
      inputFd = inputFile->Fd();
      struct stat status {};
      if (inputFd < 0 || (::fstat(inputFd, &status) == 0 && S_ISDIR(status.st_mode)))
        throw RunFailure(ExitStatus::kNoInput, "cannot open " + inputName_ + ": " +
                                                   std::strerror(inputFd < 0 ? errno : EISDIR));
    }
    // `-o -` is standard output, as the input `-` is standard input.
    const std::string outputName = outputName_ == "-" ? std::string() : outputName_;
    RefuseOutputThatIsTheInput(outputName, io.outputFd, InputName(), inputFd);
    std::optional<LateOutputFile> outputFile;
    if (!outputName.empty()) outputFile.emplace(outputName);  // once the header is accepted

    FdSource fileSource(inputFd);
    ByteSource& source = inputFile ? fileSource : io.input;
    ByteSink& sink = outputFile ? static_cast<ByteSink&>(*outputFile) : io.output;

    // A progress line only for a person watching a file being read.
    std::optional<ProgressLine> progress;
    struct stat file {};
    if (io.messagesOnTerminal && inputFd >= 0 && ::fstat(inputFd, &file) == 0 &&
        S_ISREG(file.st_mode))
      progress.emplace(io.messages, static_cast<std::uint64_t>(file.st_size));

    const BatchSettings settings{format_ == "jsonl" ? RecordFormat::kJson : RecordFormat::kCsv,
                                 !noHeader_, jobs};
    const ExitStatus status =
        RunBatch(source, sink, io.messages, settings, progress ? &*progress : nullptr, analysis);
    if (outputFile) outputFile->Close();
    return status;
  }

 private:
  std::string InputName() const {
    return inputName_.empty() || inputName_ == "-" ? "(standard input)" : inputName_;
  }

  CLI::App& parser_;
  std::string inputName_;
  std::string outputName_;
  std::string format_ = "csv";
  bool noHeader_ = false;
  AnalysisOptionTexts analysisTexts_;
  JobsOptionText jobs_;
};

}  // namespace

std::unique_ptr<Subcommand> AddBatchCommand(CLI::App& root) {
  return std::make_unique<BatchCommand>(root);
}

}  // namespace cli
