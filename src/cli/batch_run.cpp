#include "cli/batch_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/input_names.h"
#include "analysis/path_analysis.h"
#include "analysis/record_layout.h"
#include "cli/batch_header.h"
#include "cli/csv_reader.h"
#include "cli/number_text.h"
#include "console/visible_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

namespace {

// How much of a bad cell a message quotes.
constexpr std::size_t kQuotedBytes = 60;

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  if (text.size() > kQuotedBytes) {
    quoted.append(text.substr(0, kQuotedBytes));
    quoted += "...";
  } else {
    quoted.append(text);
  }
  quoted += '"';
  return quoted;
}

// What was wrong with a row: the column, when one cell was at fault, and the reason.
struct RowFault {
  std::string_view column;
  std::string reason;
};

class Batch {
 public:
  Batch(ByteSink& output, ByteSink& messages, const BatchSettings& settings, ProgressLine* progress,
        const analysis::AnalysisOptions& analysis)
      : output_(output),
        messages_(messages),
        settings_(settings),
        progress_(progress),
        analysis_(analysis) {}

  void Take(const CsvRow& row, const CsvReader& reader) {
    if (!header_) {
      StartOutput(row);
    } else {
      Answer(row);
      ++rows_;
      if (progress_ && (rows_ & 63) == 0) progress_->Update(rows_, reader.BytesRead());
    }
  }

  ExitStatus Finish() {
    if (!header_) throw RunFailure(ExitStatus::kUsage, "the input has no header row");
    if (progress_) progress_->Clear();
    output_.Flush();
    return anyBad_ ? ExitStatus::kBadData : ExitStatus::kOk;
  }

 private:
  void StartOutput(const CsvRow& row) {
    CheckHeaderRow(row);
    header_ = ReadBatchHeader(row.cells, analysis_);
    layout_ = analysis::BatchLayout(analysis_);
    writer_ = MakeRecordWriter(settings_.format, layout_, output_, settings_.header,
                               header_->passThroughNames);
    writer_->Begin();
  }

  void Answer(const CsvRow& row) {
    analysis::PathAnalysis path;
    passThrough_.clear();
    for (std::size_t cell : header_->passThroughCells)
      passThrough_.push_back(cell < row.cells.size() ? row.cells[cell] : std::string_view{});

    PathInputs inputs;
    std::optional<RowFault> fault = ReadInputs(row, inputs);
    if (!fault) {
      path = analysis::AnalysePath(inputs, analysis_);
      if (!path.hasResults) fault = RowFault{{}, std::string(path.error)};
    }
    if (fault) {
      errorText_ = fault->column.empty()
                       ? fault->reason
                       : "column " + std::string(fault->column) + ": " + fault->reason;
      path.error = errorText_;
      Report(row.line, *fault);
    }
    writer_->Write(passThrough_, path);
  }

  std::optional<RowFault> ReadInputs(const CsvRow& row, PathInputs& inputs) const {
    if (row.fault != CsvRow::Fault::kNone && row.fault != CsvRow::Fault::kTooManyCells)
      return RowFault{{}, std::string(ReasonOf(row.fault))};
    if (row.cellCount != header_->cellCount)
      return RowFault{{},
                      std::to_string(row.cellCount) + " cells where the header has " +
                          std::to_string(header_->cellCount)};
    for (const InputName& input : kInputNames) {
      const std::size_t cell = header_->inputCell[static_cast<std::size_t>(input.field)];
      double& value = inputs.*MemberOf(input.field);
      if (cell == BatchHeader::kAbsent || (!input.required && IsBlank(row.cells[cell]))) {
        value = input.defaultValue;
        continue;
      }
      const std::optional<double> number = ReadNumberText(row.cells[cell]);
      if (!number) return RowFault{input.column, Quoted(row.cells[cell]) + " is not a number"};
      value = *number;
    }
    return std::nullopt;
  }

  static bool IsBlank(std::string_view text) {
    for (char c : text)
      if (c != ' ' && c != '\t') return false;
    return true;
  }

  void Report(std::uint64_t line, const RowFault& fault) {
    anyBad_ = true;
    if (progress_) progress_->Clear();
    std::string message = "kalpore2: line " + std::to_string(line);
    message += fault.column.empty() ? ": " : ", column " + std::string(fault.column) + ": ";
    message += VisibleText(fault.reason);  // a cell's control characters shown, not sent
    message += '\n';
    messages_.Write(message);
    messages_.Flush();
  }

  ByteSink& output_;
  ByteSink& messages_;
  const BatchSettings& settings_;
  ProgressLine* progress_;
  const analysis::AnalysisOptions& analysis_;

  std::optional<BatchHeader> header_;
  analysis::RecordLayout layout_;
  std::unique_ptr<RecordWriter> writer_;
  std::vector<std::string_view> passThrough_;
  std::string errorText_;
  std::uint64_t rows_ = 0;
  bool anyBad_ = false;
};

}  // namespace

ExitStatus RunBatch(ByteSource& input, ByteSink& output, ByteSink& messages,
                    const BatchSettings& settings, ProgressLine* progress,
                    const analysis::AnalysisOptions& analysis) {
  CsvReader reader(input);
  Batch batch(output, messages, settings, progress, analysis);
  reader.ReadAll([&](const CsvRow& row) { batch.Take(row, reader); });
  return batch.Finish();
}

}  // namespace cli
