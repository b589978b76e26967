#include "cli/batch_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/input_names.h"
#include "analysis/path_analysis.h"
#include "analysis/record_layout.h"
#include "cli/batch_header.h"
#include "cli/cell_text.h"
#include "cli/csv_reader.h"
#include "cli/ordered_jobs.h"
#include "cli/output_thread.h"
#include "text/number_text.h"
#include "text/visible_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

namespace {

// A job's share of the input: one block of rows as written (kBatchBlockBytes), cut by
// the reader, which the job reads itself, and before it any rows that the reader handed
// alone.
constexpr std::size_t kMostLoneRows = 512;
// The input bytes of all the jobs in flight at most, whatever their number.
constexpr std::size_t kMostBytesInFlight = 16 * 1024 * 1024;
// Jobs in flight per thread: room for the others to go on while one is slow.
constexpr std::size_t kJobsPerThread = 4;
// Blocks of records finished and waiting for the output thread: room for its writes to
// vary, and as many again being written.
constexpr std::size_t kMostBlocksWaitingToWrite = 4;

// What was wrong with a row: the column, when one cell was at fault, and the reason.
struct RowFault {
  std::string_view column;
  std::string reason;
};

// The rows of one job, and what the job made of them: the records' text and the rows'
// messages.
struct RowChunk {
  // A row that the reader handed alone: it has a fault and no cells.
  struct LoneRow {
    std::uint64_t line = 0;
    CsvRow::Fault fault = CsvRow::Fault::kNone;
  };

  void Take(const CsvRow& row) { loneRows.push_back({row.line, row.fault}); }
  void Take(const CsvBlock& block) {
    if (block.bytes) {
      bytes.swap(*block.bytes);  // the reader goes on in what this chunk held before
      text = std::string_view(bytes).substr(bytes.size() - block.text.size());
    } else {
      bytes.assign(block.text);
      text = bytes;
    }
    firstLine = block.firstLine;
  }

  void Clear() {
    loneRows.clear();
    text = {};
    rows = 0;
    messages.clear();
    anyBad = false;
  }

  // The rows as the reader handed them over.
  std::vector<LoneRow> loneRows;
  std::string bytes;      // ends with the block
  std::string_view text;  // the block
  std::uint64_t firstLine = 0;

  // The answers.
  HeldSink output;
  std::unique_ptr<RecordWriter> writer;  // made once, on `output`
  std::string messages;
  std::size_t rows = 0;
  bool anyBad = false;

  // Room the answering reuses from row to row.
  std::vector<std::string_view> passThrough;
  std::string errorText;
  analysis::PathAnalysis path;  // written over for each row
};

// Answers rows once the header has been read: from any thread, since it only reads
// what it holds.
class RowAnswers {
 public:
  RowAnswers(const BatchHeader& header, const analysis::AnalysisOptions& analysis)
      : header_(header), analysis_(analysis) {}

  void Answer(RowChunk& chunk) const {
    for (const RowChunk::LoneRow& lone : chunk.loneRows) {
      CsvRow row;
      row.line = lone.line;
      row.fault = lone.fault;
      Answer(chunk, row);
    }
    if (!chunk.text.empty())
      CsvReader::ReadBlock({chunk.text, chunk.firstLine}, {},
                           [&](const CsvRow& row) { Answer(chunk, row); });
  }

 private:
  void Answer(RowChunk& chunk, const CsvRow& row) const {
    ++chunk.rows;
    chunk.passThrough.clear();
    for (std::size_t cell : header_.passThroughCells)
      chunk.passThrough.push_back(cell < row.cells.size() ? row.cells[cell] : std::string_view{});

    PathInputs inputs;
    std::optional<RowFault> fault = ReadInputs(row, inputs);
    analysis::PathAnalysis& path = chunk.path;
    if (fault) {
      path = {};
    } else {
      analysis::AnalysePath(inputs, analysis_, path);
      if (!path.hasResults) fault = RowFault{{}, std::string(path.error)};
    }
    if (fault) {
      chunk.errorText = fault->column.empty()
                            ? fault->reason
                            : "column " + std::string(fault->column) + ": " + fault->reason;
      path.error = chunk.errorText;
      Report(chunk, row.line, *fault);
    }
    chunk.writer->Write(chunk.passThrough, path);
  }

  std::optional<RowFault> ReadInputs(const CsvRow& row, PathInputs& inputs) const {
    const std::span<const std::string_view> cells = row.cells;
    if (std::string shape = RowShapeFault(row.fault, row.cellCount, header_.cellCount);
        !shape.empty())
      return RowFault{{}, std::move(shape)};
    for (const InputName& input : kInputNames) {
      const std::size_t cell = header_.inputCell[static_cast<std::size_t>(input.field)];
      double& value = inputs.*MemberOf(input.field);
      if (cell == BatchHeader::kAbsent || (!input.required && IsBlankCell(cells[cell]))) {
        value = input.defaultValue;
        continue;
      }
      const std::optional<double> number = text::ReadNumberText(cells[cell]);
      if (!number) return RowFault{input.column, QuotedCell(cells[cell]) + " is not a number"};
      value = *number;
    }
    return std::nullopt;
  }

  static void Report(RowChunk& chunk, std::uint64_t line, const RowFault& fault) {
    chunk.anyBad = true;
    std::string& message = chunk.messages;
    message += "kalpore2: line " + std::to_string(line);
    message += fault.column.empty() ? ": " : ", column " + std::string(fault.column) + ": ";
    message += text::VisibleText(fault.reason);  // a cell's control characters shown, not sent
    message += '\n';
  }

  const BatchHeader& header_;
  const analysis::AnalysisOptions& analysis_;
};

// Hands the rows over to the jobs and writes their answers, in input order.
class Batch {
 public:
  Batch(ByteSink& output, ByteSink& messages, const BatchSettings& settings, ProgressLine* progress,
        const analysis::AnalysisOptions& analysis, const CsvReader& reader)
      : output_(output),
        messages_(messages),
        settings_(settings),
        progress_(progress),
        analysis_(analysis),
        reader_(reader),
        jobs_(settings.jobs, {kJobsPerThread * settings.jobs, kMostBytesInFlight, true}) {
    // With workers, records that the kernel copies (into a file, a pipe) go out on a
    // thread of their own, which would otherwise add that copy to the reading thread's
    // work; where writing costs nothing, the thread would only cost its hand-overs.
    if (settings.jobs > 1 && output_.CopiesBytes())
      writing_.emplace(output_, kMostBlocksWaitingToWrite);
  }

  /// The header row, then the rows that the reader hands alone.
  void Take(const CsvRow& row) {
    if (!header_) return StartOutput(row);
    Filling().Take(row);
    if (filling_->loneRows.size() >= kMostLoneRows) Hand();
  }

  void Take(const CsvBlock& block) {
    Filling().Take(block);
    Hand();
  }

  /// Writes out every row taken so far, for when the input makes us wait.
  void CatchUp() {
    if (filling_) Hand();
    jobs_.FinishAll();
    if (writing_) writing_->Wait();
    output_.Flush();
  }

  ExitStatus Finish() {
    if (!header_) throw RunFailure(ExitStatus::kUsage, "the input has no header row");
    if (filling_) Hand();
    jobs_.FinishAll();
    if (writing_) writing_->Wait();
    if (progress_) progress_->Clear();
    output_.Flush();
    return anyBad_ ? ExitStatus::kBadData : ExitStatus::kOk;
  }

 private:
  void StartOutput(const CsvRow& row) {
    CheckHeaderRow(row);
    header_ = ReadBatchHeader(row.cells, analysis_);
    layout_ = analysis::BatchLayout(analysis_);
    answers_.emplace(*header_, analysis_);
    const std::unique_ptr<RecordWriter> writer = MakeRecordWriter(
        settings_.format, layout_, output_, settings_.header, header_->passThroughNames);
    writer->Begin();
  }

  // The chunk being filled, taken from those free or made.
  RowChunk& Filling() {
    if (filling_) return *filling_;
    if (free_.empty()) {
      chunks_.push_back(std::make_unique<RowChunk>());
      RowChunk& chunk = *chunks_.back();
      chunk.writer = MakeRecordWriter(settings_.format, layout_, chunk.output, false,
                                      header_->passThroughNames);
      filling_ = &chunk;
    } else {
      filling_ = free_.back();
      free_.pop_back();
    }
    return *filling_;
  }

  // Hands the chunk being filled to a job.
  void Hand() {
    RowChunk* chunk = filling_;
    filling_ = nullptr;
    jobs_.Add(
        [this, chunk] {
          answers_->Answer(*chunk);
          if (writing_) chunk->output.Gather();
        },
        [this, chunk] { Deliver(*chunk); }, chunk->text.size());
  }

  // A chunk's records and messages, in input order, on this thread.
  void Deliver(RowChunk& chunk) {
    if (writing_) {
      writing_->Write(chunk.output.Gather());
      // A row's message follows its record out, and none follows a write that failed
      // (the reader of the output gone): bad rows are few, so the wait is rare.
      if (!chunk.messages.empty()) writing_->Wait();
    } else {
      chunk.output.HandTo(output_);
    }
    if (!chunk.messages.empty()) {
      if (progress_) progress_->Clear();
      messages_.Write(chunk.messages);
      messages_.Flush();
    }
    anyBad_ = anyBad_ || chunk.anyBad;
    rows_ += chunk.rows;
    if (progress_) progress_->Update(rows_, reader_.BytesRead());
    chunk.Clear();
    free_.push_back(&chunk);
  }

  ByteSink& output_;
  ByteSink& messages_;
  const BatchSettings& settings_;
  ProgressLine* progress_;
  const analysis::AnalysisOptions& analysis_;
  const CsvReader& reader_;

  std::optional<BatchHeader> header_;
  analysis::RecordLayout layout_;
  std::optional<RowAnswers> answers_;
  std::vector<std::unique_ptr<RowChunk>> chunks_;  // every chunk made, each reused
  std::vector<RowChunk*> free_;
  RowChunk* filling_ = nullptr;
  std::uint64_t rows_ = 0;
  bool anyBad_ = false;
  std::optional<OutputThread> writing_;  // with workers
  // Last, so that its workers stop before the chunks they work on go.
  OrderedJobs jobs_;
};

}  // namespace

ExitStatus RunBatch(ByteSource& input, ByteSink& output, ByteSink& messages,
                    const BatchSettings& settings, ProgressLine* progress,
                    const analysis::AnalysisOptions& analysis) {
  CsvReader reader(input);
  Batch batch(output, messages, settings, progress, analysis, reader);
  CsvCuts cuts;
  cuts.leadingRows = 1;  // the header
  cuts.blockBytes = kBatchBlockBytes;
  cuts.blockLines = kBatchBlockLines;
  cuts.onRow = [&](const CsvRow& row) { batch.Take(row); };
  cuts.onBlock = [&](const CsvBlock& block) { batch.Take(block); };
  // A batch fed slowly (`tail -f log | kalpore2 batch`) answers each row as it comes.
  cuts.onWait = [&] { batch.CatchUp(); };
  reader.CutAll(cuts);
  return batch.Finish();
}

}  // namespace cli
