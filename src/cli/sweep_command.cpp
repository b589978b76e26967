// kalpore2 sweep: the loss against one varied input, as CSV or as a plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/input_names.h"
#include "analysis/path_analysis.h"
#include "analysis/record_layout.h"
#include "cli/analysis_options.h"
#include "cli/file_names.h"
#include "cli/jobs_option.h"
#include "cli/ordered_jobs.h"
#include "cli/output_file.h"
#include "cli/path_options.h"
#include "cli/picture_output.h"
#include "cli/record_writer.h"
#include "cli/subcommand.h"
#include "cli/sweep_points.h"
#include "pictures/picture_kind.h"
#include "pictures/sweep_plot.h"
#include "text/number_text.h"
#include "text/visible_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;
using analysis::NameOf;

namespace {

constexpr std::size_t kDefaultPoints = 200;
constexpr double kMostPoints = 100000;

// The inputs a sweep can vary, with what the plot calls them.
struct Varied {
  InputField field;
  const char* quantity;
  const char* unit;
};
constexpr Varied kVaried[] = {
    {InputField::D1, "D1", "km"},        {InputField::D2, "D2", "km"},
    {InputField::D3, "D3", "km"},        {InputField::H1, "1st height", "m"},
    {InputField::H2, "2nd height", "m"}, {InputField::Frequency, "Frequency", "MHz"},
};

const Varied& VariedNamed(const std::string& column) {
  for (const Varied& v : kVaried)
    if (NameOf(v.field).column == column) return v;
  return kVaried[0];  // the parser admits only the names above
}

std::vector<std::string> VariedNames() {
  std::vector<std::string> names;
  for (const Varied& v : kVaried) names.emplace_back(NameOf(v.field).column);
  return names;
}

bool EndsWith(std::string text, std::string_view end) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw RunFailure(ExitStatus::kUsage, why);
}

double NumberOption(const std::string& option, const std::string& text) {
  const std::optional<double> number = text::ReadNumberText(text);
  if (!number) Refuse(option + ": \"" + text + "\" is not a number");
  return *number;
}

std::string ForAPerson(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// What the plot says of the inputs held fixed.
std::string FixedInputs(const PathInputs& in, InputField varied, std::optional<double> kFactor) {
  const struct {
    InputField field;
    const char* name;
    const char* unit;
  } kShown[] = {{InputField::D1, "D1 ", " km"}, {InputField::D2, "D2 ", " km"},
                {InputField::D3, "D3 ", " km"}, {InputField::H1, "H1 ", " m"},
                {InputField::H2, "H2 ", " m"},  {InputField::Frequency, "", " MHz"}};
  std::string text;
  for (const auto& shown : kShown) {
    if (shown.field == varied) continue;
    if (!text.empty()) text += ", ";
    text += shown.name + ForAPerson(in.*MemberOf(shown.field)) + shown.unit;
  }
  if (kFactor) text += ", k " + ForAPerson(*kFactor);
  return text;
}

// Marks where, reading the plot from left to right, an obstruction stops being effective
// or becomes so, and where a method changes formula (as the analysis tells).
class SwitchMarks {
 public:
  explicit SwitchMarks(bool logarithmic) : logarithmic_(logarithmic) {}

  void Take(double x, const analysis::PathAnalysis& path, std::vector<pictures::SweepMark>& marks) {
    if (!path.hasResults) return;
    const bool now[2] = {path.results.FirstEffective(), path.results.SecondEffective()};
    if (hasLast_) {
      const double at = Between(last_.x, x, logarithmic_);
      for (int edge = 0; edge < 2; ++edge) {
        if (now[edge] == last_.effective[edge]) continue;
        // Which side of the change lies to the left decides the words.
        const bool leftEffective = x > last_.x ? last_.effective[edge] : now[edge];
        const std::string name = edge == 0 ? "1st obstruction " : "2nd obstruction ";
        marks.push_back({at, name + (leftEffective ? "no longer effective" : "effective")});
      }
      if (path.extra && hasLastExtra_) {
        const bool rightward = x > last_.x;
        for (const std::string& change : analysis::FormChanges(
                 rightward ? lastExtra_ : *path.extra, rightward ? *path.extra : lastExtra_))
          marks.push_back({at, change});
      }
    }
    last_ = Last{x, {now[0], now[1]}};
    hasLast_ = true;
    hasLastExtra_ = path.extra.has_value();
    if (path.extra) lastExtra_ = *path.extra;
  }

 private:
  struct Last {
    double x;
    bool effective[2];
  };
  bool logarithmic_;
  // Flags beside plain values, not std::optional, which sets off g++ 12's false
  // -Wmaybe-uninitialized in optimised builds.
  bool hasLast_ = false;
  Last last_{0, {false, false}};
  bool hasLastExtra_ = false;
  analysis::ExtraFigures lastExtra_{};
};

class SweepCommand : public Subcommand {
 public:
  explicit SweepCommand(CLI::App& root)
      : parser_(*root.add_subcommand("sweep", "The loss against one varied input")) {
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.footer(
        std::string("The varied input's own option is left out; every other path option of "
                    "compute\nis given as there. Writes CSV (the varied value after "
                    "correction and each\nmethod's losses) to standard output or to "
                    "FILE.csv, or draws the total loss\nagainst the varied value to "
                    "FILE.svg, FILE.png or FILE.pdf, one curve per method,\nwith a mark "
                    "where an obstruction stops being effective and one where\na method "
                    "changes formula.\n") +
        kWavelengthNote);
    parser_
        .add_option("--vary", vary_,
                    "the input varied: d1_km, d2_km, d3_km, h1_m, h2_m or freq_mhz")
        ->type_name("NAME")
        ->required()
        ->check(CLI::IsMember(VariedNames()));
    parser_.add_option("--from", from_, "the first value, in the input's unit")
        ->type_name("A")
        ->required();
    parser_.add_option("--to", to_, "the last value, in the input's unit")
        ->type_name("B")
        ->required();
    parser_.add_option("--points", points_, "how many values, from 2 to 100000")
        ->type_name("N")
        ->default_str(std::to_string(kDefaultPoints));
    CLI::Option* log = parser_.add_flag(
        "--log", log_, "space the values evenly on a log scale (the default for freq_mhz)");
    parser_.add_flag("--linear", linear_, "space the values evenly")->excludes(log);
    AddPathOptions(parser_, paths_, false);
    AddAnalysisOptions(parser_, analysisTexts_);
    AddJobsOption(parser_, jobs_);
    parser_
        .add_option("-o,--output", outputName_,
                    "FILE.csv for CSV, FILE.svg, FILE.png or FILE.pdf for the plot; none or -: "
                    "CSV on standard output")
        ->type_name("FILE")
        ->check(NonEmptyFileName());
  }

  const CLI::App& Parser() const override { return parser_; }

  ExitStatus Run(Io& io) override {
    const Varied& varied = VariedNamed(vary_);
    const PathInputs fixed = ReadFixedInputs(varied.field);
    const bool logarithmic = log_ || (varied.field == InputField::Frequency && !linear_);
    const std::vector<double> x = ReadPoints(logarithmic);
    analysis::AnalysisOptions options = ReadAnalysisOptions(analysisTexts_);
    const unsigned threads = ReadJobs(jobs_);
    if (options.methods.empty()) options.methods = {analysis::MethodChoice{}};
    const bool toStandardOutput = outputName_.empty() || outputName_ == "-";
    const bool csv = toStandardOutput || EndsWith(outputName_, ".csv");
    if (!csv && !pictures::KindOfPath(outputName_))
      Refuse("--output: \"" + outputName_ + "\" does not end in .csv, .svg, .png or .pdf");

    std::optional<OpenedFile> file;
    if (csv && !toStandardOutput) file.emplace(CreateOutputFile(outputName_));
    FdSink fileSink(file ? file->Fd() : -1);
    ByteSink& sink = file ? static_cast<ByteSink&>(fileSink) : io.output;
    const analysis::RecordLayout layout = analysis::SweepLayout(varied.field, options);
    const std::unique_ptr<RecordWriter> writer =
        csv ? MakeRecordWriter(RecordFormat::kCsv, layout, sink) : nullptr;
    if (writer) writer->Begin();

    pictures::SweepPlot plot;
    plot.quantityName = varied.quantity;
    plot.unit = varied.unit;
    plot.logX = logarithmic;
    plot.subtitle = FixedInputs(fixed, varied.field, options.kFactor);
    for (const analysis::MethodChoice& choice : options.methods)
      plot.curves.push_back({std::string(choice.Name()), {}});
    SwitchMarks marks(logarithmic);

    bool anyBad = false;
    const auto present = [&](double value, const analysis::PathAnalysis& path) {
      if (!path.hasResults) {
        anyBad = true;
        io.messages.Write("kalpore2: " + std::string(NameOf(varied.field).column) + " " +
                          ForAPerson(value) + ": " + text::VisibleText(path.error) + "\n");
        io.messages.Flush();
      }
      if (writer) return;  // the job wrote its record
      plot.x.push_back(path.inputs.*MemberOf(varied.field));
      for (std::size_t m = 0; m < plot.curves.size(); ++m)
        plot.curves[m].lossDb.push_back(path.hasResults ? path.extra->methods[m].totalLossDb
                                                        : std::nan(""));
      marks.Take(plot.x.back(), path, plot.marks);
    };

    // The points are solved, and their records written, in runs over the threads; the
    // runs are presented in order. A run, once presented, is used again, so that its
    // room is neither made on one thread and freed on another nor made again for each.
    struct PointRun {
      std::vector<analysis::PathAnalysis> paths;
      HeldSink records;
      std::unique_ptr<RecordWriter> writer;  // on `records`, for CSV
    };
    std::vector<std::unique_ptr<PointRun>> runs;  // before the jobs, which use them
    std::vector<PointRun*> freeRuns;
    OrderedJobs jobs(threads);
    const std::size_t perJob = std::clamp<std::size_t>(x.size() / (4 * jobs.Threads()), 1, 256);
    for (std::size_t first = 0; first < x.size(); first += perJob) {
      const std::size_t end = std::min(first + perJob, x.size());
      if (freeRuns.empty()) {
        runs.push_back(std::make_unique<PointRun>());
        if (csv)
          runs.back()->writer =
              MakeRecordWriter(RecordFormat::kCsv, layout, runs.back()->records, false);
        freeRuns.push_back(runs.back().get());
      }
      PointRun* run = freeRuns.back();
      freeRuns.pop_back();
      jobs.Add(
          [&, run, first, end] {
            run->paths.resize(end - first);
            for (std::size_t i = first; i < end; ++i) {
              PathInputs inputs = fixed;
              inputs.*MemberOf(varied.field) = x[i];
              analysis::PathAnalysis& path = run->paths[i - first];
              analysis::AnalysePath(inputs, options, path);
              if (run->writer) run->writer->Write(path);
            }
          },
          [&, run, first] {
            for (std::size_t i = 0; i < run->paths.size(); ++i)
              present(x[first + i], run->paths[i]);
            if (csv) run->records.HandTo(sink);
            freeRuns.push_back(run);
          });
    }
    jobs.FinishAll();
    if (writer) {
      sink.Flush();
      if (file) file->Close(outputName_);
    } else {
      WriteSweepPicture(outputName_, plot);
    }
    return anyBad ? ExitStatus::kBadData : ExitStatus::kOk;
  }

 private:
  // Every path option but the varied one, which must be left out.
  PathInputs ReadFixedInputs(InputField varied) {
    PathOptionTexts texts = paths_;
    for (const InputName& input : kInputNames) {
      const std::size_t i = static_cast<std::size_t>(input.field);
      const bool given = paths_.options[i]->count() > 0;
      if (input.field == varied) {
        if (given)
          Refuse(std::string(input.option) + " is varied by --vary " + std::string(input.column) +
                 ": leave it out");
        texts.texts[i] = "1";  // a placeholder: each point puts its own value there
      } else if (input.required && !given) {
        Refuse(std::string(input.option) + " is required");
      }
    }
    return ReadPathOptions(texts);
  }

  std::vector<double> ReadPoints(bool logarithmic) const {
    const double from = NumberOption("--from", from_);
    const double to = NumberOption("--to", to_);
    std::size_t count = kDefaultPoints;
    if (!points_.empty()) {
      const double n = NumberOption("--points", points_);
      if (!(n >= 2 && n <= kMostPoints && n == std::floor(n)))
        Refuse("--points: \"" + points_ + "\" is not a whole number from 2 to 100000");
      count = static_cast<std::size_t>(n);
    }
    if (from == to) Refuse("--from and --to are the same value");
    if (logarithmic && !(from > 0 && to > 0))
      Refuse("a log scale needs --from and --to above 0 (--linear for even spacing)");
    return SweepPoints(from, to, count, logarithmic);
  }

  CLI::App& parser_;
  std::string vary_, from_, to_, points_;
  bool log_ = false, linear_ = false;
  PathOptionTexts paths_;
  AnalysisOptionTexts analysisTexts_;
  JobsOptionText jobs_;
  std::string outputName_;
};

}  // namespace

std::unique_ptr<Subcommand> AddSweepCommand(CLI::App& root) {
  return std::make_unique<SweepCommand>(root);
}

}  // namespace cli
