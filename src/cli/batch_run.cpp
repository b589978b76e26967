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
#include "text/number_text.h"
#include "text/visible_text.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

namespace {

// A job's share of the rows: enough that handing it over costs little beside its work,
// few enough that the jobs in flight hold little memory.
constexpr std::size_t kChunkRows = 512;
constexpr std::size_t kChunkCellBytes = 64 * 1024;
// The cell bytes of all the jobs in flight at most, whatever their number.
constexpr std::size_t kMostCellBytesInFlight = 16 * 1024 * 1024;

// What was wrong with a row: the column, when one cell was at fault, and the reason.
struct RowFault {
  std::string_view column;
  std::string reason;
};

// Rows gathered for one job, their cells copied out of the reader, and what the job
// made of them: the records' text and the rows' messages.
struct RowChunk {
  struct Row {
    std::uint64_t line = 0;
    std::size_t firstCell = 0;  // in cellEnds
    std::size_t keptCells = 0;
    std::size_t cellCount = 0;
    CsvRow::Fault fault = CsvRow::Fault::kNone;
  };

  void Take(const CsvRow& row) {
    rows.push_back({row.line, cellEnds.size(), row.cells.size(), row.cellCount, row.fault});
    for (std::string_view cell : row.cells) {
      text.append(cell);
      cellEnds.push_back(text.size());
    }
  }

  bool Full() const { return rows.size() >= kChunkRows || text.size() >= kChunkCellBytes; }

  void Clear() {
    text.clear();
    cellEnds.clear();
    rows.clear();
    messages.clear();
    anyBad = false;
  }

  // The rows as the reader handed them over.
  std::string text;
  std::vector<std::size_t> cellEnds;
  std::vector<Row> rows;

  // The answers.
  HeldSink output;
  std::unique_ptr<RecordWriter> writer;  // made once, on `output`
  std::string messages;
  bool anyBad = false;

  // Room the answering reuses from row to row.
  std::vector<std::string_view> cells;
  std::vector<std::string_view> passThrough;
  std::string errorText;
};

// Answers rows once the header has been read: from any thread, since it only reads
// what it holds.
class RowAnswers {
 public:
  RowAnswers(const BatchHeader& header, const analysis::AnalysisOptions& analysis)
      : header_(header), analysis_(analysis) {}

  void Answer(RowChunk& chunk) const {
    for (const RowChunk::Row& row : chunk.rows) Answer(chunk, row);
  }

 private:
  void Answer(RowChunk& chunk, const RowChunk::Row& row) const {
    chunk.cells.clear();
    std::size_t start = row.firstCell == 0 ? 0 : chunk.cellEnds[row.firstCell - 1];
    for (std::size_t i = 0; i < row.keptCells; ++i) {
      const std::size_t end = chunk.cellEnds[row.firstCell + i];
      chunk.cells.emplace_back(chunk.text.data() + start, end - start);
      start = end;
    }

    analysis::PathAnalysis path;
    chunk.passThrough.clear();
    for (std::size_t cell : header_.passThroughCells)
      chunk.passThrough.push_back(cell < chunk.cells.size() ? chunk.cells[cell]
                                                            : std::string_view{});

    PathInputs inputs;
    std::optional<RowFault> fault = ReadInputs(row, chunk.cells, inputs);
    if (!fault) {
      path = analysis::AnalysePath(inputs, analysis_);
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

  std::optional<RowFault> ReadInputs(const RowChunk::Row& row,
                                     const std::vector<std::string_view>& cells,
                                     PathInputs& inputs) const {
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

class Batch {
 public:
  Batch(ByteSink& output, ByteSink& messages, const BatchSettings& settings, ProgressLine* progress,
        const analysis::AnalysisOptions& analysis)
      : output_(output),
        messages_(messages),
        settings_(settings),
        progress_(progress),
        analysis_(analysis),
        jobs_(settings.jobs, {0, kMostCellBytesInFlight}) {}

  void Take(const CsvRow& row, const CsvReader& reader) {
    reader_ = &reader;
    if (!header_) return StartOutput(row);
    if (!filling_) filling_ = FreeChunk();
    filling_->Take(row);
    if (filling_->Full()) Hand();
  }

  /// Writes out every row taken so far, for when the input makes us wait.
  void CatchUp() {
    if (filling_) Hand();
    jobs_.FinishAll();
    output_.Flush();
  }

  ExitStatus Finish() {
    if (!header_) throw RunFailure(ExitStatus::kUsage, "the input has no header row");
    if (filling_) Hand();
    jobs_.FinishAll();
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

  RowChunk* FreeChunk() {
    if (free_.empty()) {
      chunks_.push_back(std::make_unique<RowChunk>());
      RowChunk& chunk = *chunks_.back();
      chunk.writer = MakeRecordWriter(settings_.format, layout_, chunk.output, false,
                                      header_->passThroughNames);
      return &chunk;
    }
    RowChunk* chunk = free_.back();
    free_.pop_back();
    return chunk;
  }

  // Hands the chunk being filled to a job.
  void Hand() {
    RowChunk* chunk = filling_;
    filling_ = nullptr;
    jobs_.Add([this, chunk] { answers_->Answer(*chunk); }, [this, chunk] { Deliver(*chunk); },
              chunk->text.size());
  }

  // A chunk's records and messages, in input order, on this thread.
  void Deliver(RowChunk& chunk) {
    chunk.output.HandTo(output_);
    if (!chunk.messages.empty()) {
      if (progress_) progress_->Clear();
      messages_.Write(chunk.messages);
      messages_.Flush();
    }
    anyBad_ = anyBad_ || chunk.anyBad;
    rows_ += chunk.rows.size();
    if (progress_ && reader_) progress_->Update(rows_, reader_->BytesRead());
    chunk.Clear();
    free_.push_back(&chunk);
  }

  ByteSink& output_;
  ByteSink& messages_;
  const BatchSettings& settings_;
  ProgressLine* progress_;
  const analysis::AnalysisOptions& analysis_;
  const CsvReader* reader_ = nullptr;

  std::optional<BatchHeader> header_;
  analysis::RecordLayout layout_;
  std::optional<RowAnswers> answers_;
  std::vector<std::unique_ptr<RowChunk>> chunks_;  // every chunk made, each reused
  std::vector<RowChunk*> free_;
  RowChunk* filling_ = nullptr;
  std::uint64_t rows_ = 0;
  bool anyBad_ = false;
  // Last, so that its workers stop before the chunks they work on go.
  OrderedJobs jobs_;
};

// Before a read that would wait for more input, writes out what is ready: a batch fed
// slowly (`tail -f log | kalpore2 batch`) answers each row as it comes.
class CatchingUpSource : public ByteSource {
 public:
  CatchingUpSource(ByteSource& source, Batch& batch) : source_(source), batch_(batch) {}
  std::size_t Read(std::span<char> buffer) override {
    if (source_.WouldWait()) batch_.CatchUp();
    return source_.Read(buffer);
  }

 private:
  ByteSource& source_;
  Batch& batch_;
};

}  // namespace

ExitStatus RunBatch(ByteSource& input, ByteSink& output, ByteSink& messages,
                    const BatchSettings& settings, ProgressLine* progress,
                    const analysis::AnalysisOptions& analysis) {
  Batch batch(output, messages, settings, progress, analysis);
  CatchingUpSource source(input, batch);
  CsvReader reader(source);
  reader.ReadAll([&](const CsvRow& row) { batch.Take(row, reader); });
  return batch.Finish();
}

}  // namespace cli
