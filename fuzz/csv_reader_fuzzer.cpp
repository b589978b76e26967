// Feeds arbitrary bytes to the CSV reader, in reads of sizes the input chooses, and to a
// whole batch run. Holds the reader to what must always hold: every byte read, lines
// that only go forward, no more cells kept than allowed, the same rows however the
// input is cut into reads or into blocks read alone, and, for an input without quotes or carriage
// returns, the rows that a plain split at line ends and commas gives. Holds the batch to one valid
// JSON object per data row.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/byte_streams.h"
#include "cli/csv_reader.h"
#include "cli/exit_status.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "csv_reader_fuzzer: %s\n", what);
  std::abort();
}

// Hands over the text in reads of 1 to 16 bytes, the sizes taken in turn from `sizes`.
class ChoppedSource : public cli::ByteSource {
 public:
  ChoppedSource(std::string_view text, std::string_view sizes) : text_(text), sizes_(sizes) {}
  std::size_t Read(std::span<char> buffer) override {
    std::size_t step = sizes_.empty() ? buffer.size() : 1 + (sizes_[turn_++ % sizes_.size()] & 15);
    step = std::min({step, buffer.size(), text_.size() - at_});
    std::copy_n(text_.data() + at_, step, buffer.data());
    at_ += step;
    return step;
  }

 private:
  std::string_view text_, sizes_;
  std::size_t at_ = 0, turn_ = 0;
};

// The rows of a text without quotes or carriage returns: its lines that are not blank,
// split at commas, after a leading byte-order mark.
std::vector<std::vector<std::string>> PlainRows(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos;
         start = comma + 1)
      cells.emplace_back(line.substr(start, comma - start));
    cells.emplace_back(line.substr(start));
    rows.push_back(std::move(cells));
  }
  return rows;
}

constexpr cli::CsvLimits kLimits{256, 8};

// A row as handed over, kept for comparing two readings.
struct Row {
  std::uint64_t line;
  cli::CsvRow::Fault fault;
  std::size_t cellCount;
  std::vector<std::string> cells;
  friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> ReadWhole(std::string_view text) {
  cli::StringSource source(text);
  cli::CsvReader reader(source, kLimits);
  std::vector<Row> rows;
  reader.ReadAll([&](const cli::CsvRow& row) {
    rows.push_back({row.line, row.fault, row.cellCount, {row.cells.begin(), row.cells.end()}});
  });
  return rows;
}

// The rows of the text cut into blocks of 1 to 64 bytes (or lines), the sizes taken from
// `sizes`, each block read alone, with the rows handed alone between them.
std::vector<Row> ReadCut(std::string_view text, std::string_view sizes) {
  cli::StringSource source(text);
  cli::CsvReader reader(source, kLimits);
  std::vector<Row> rows;
  const auto keep = [&](const cli::CsvRow& row) {
    rows.push_back({row.line, row.fault, row.cellCount, {row.cells.begin(), row.cells.end()}});
  };
  cli::CsvCuts cuts;
  const auto size = [&](std::size_t i) {
    return sizes.empty() ? std::size_t{64} : 1 + (sizes[i % sizes.size()] & 63);
  };
  cuts.leadingRows = size(0) % 3;
  cuts.blockBytes = size(1);
  cuts.blockLines = size(2);
  cuts.onRow = keep;
  cuts.onBlock = [&](const cli::CsvBlock& block) {
    cli::CsvReader::ReadBlock(block, kLimits, keep);
  };
  reader.CutAll(cuts);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first bytes choose the read sizes; the rest is the CSV.
  const std::size_t split = std::min<std::size_t>(size, 4);
  const std::string_view sizes = bytes.substr(0, split), text = bytes.substr(split);

  ChoppedSource source(text, sizes);
  cli::CsvReader reader(source, kLimits);
  std::vector<std::vector<std::string>> rows;
  std::vector<Row> handed;
  bool anyFault = false;
  std::uint64_t lastLine = 0;
  reader.ReadAll([&](const cli::CsvRow& row) {
    if (row.line < lastLine || row.line == 0) Fail("a row on an earlier line than the last");
    lastLine = row.line;
    if (row.cells.size() > kLimits.mostCells) Fail("more cells kept than allowed");
    if (row.fault == cli::CsvRow::Fault::kNone && row.cells.size() != row.cellCount)
      Fail("a row without its cells");
    anyFault = anyFault || row.fault != cli::CsvRow::Fault::kNone;
    rows.emplace_back(row.cells.begin(), row.cells.end());
    handed.push_back({row.line, row.fault, row.cellCount, rows.back()});
  });
  if (reader.BytesRead() != text.size()) Fail("the input not read to its end");
  if (handed != ReadWhole(text)) Fail("rows that depend on the sizes of the reads");
  if (handed != ReadCut(text, sizes)) Fail("rows that depend on where blocks are cut");

  const bool plain = text.find_first_of("\"\r") == std::string_view::npos;
  if (plain && !anyFault && rows != PlainRows(text)) Fail("rows unlike a plain split");

  // The whole batch: a usable header gives one JSON object per data row.
  cli::StringSource batchInput(text);
  cli::StringSink output, messages;
  try {
    cli::RunBatch(batchInput, output, messages, {cli::RecordFormat::kJson, true});
  } catch (const cli::RunFailure& failure) {
    if (failure.Status() != cli::ExitStatus::kUsage) Fail("a batch failure other than usage");
    return 0;
  }
  std::string_view out = output.Text();
  std::size_t objects = 0;
  while (!out.empty()) {
    const std::size_t end = out.find('\n');
    if (end == std::string_view::npos) Fail("an output line without its end");
    if (!nlohmann::json::accept(out.substr(0, end))) Fail("an output line that is not JSON");
    out.remove_prefix(end + 1);
    ++objects;
  }
  // The batch reads with the default limits, so its rows are counted again with them.
  cli::StringSource again(text);
  cli::CsvReader counter(again);
  std::size_t dataRows = 0;
  bool header = true;
  counter.ReadAll([&](const cli::CsvRow&) { header ? void(header = false) : void(++dataRows); });
  if (objects != dataRows) Fail("not one output object per data row");
  return 0;
}
