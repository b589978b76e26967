#include "cli/site_pairs.h"

#include <array>
#include <cmath>
#include <optional>

#include "cli/batch_header.h"
#include "cli/cell_text.h"
#include "cli/csv_reader.h"
#include "cli/exit_status.h"
#include "text/number_text.h"

namespace cli {

namespace {

enum Column : std::size_t { kTxLat, kTxLon, kRxLat, kRxLon, kTxHeight, kRxHeight, kFrequency };

constexpr std::array<HeaderColumn, 7> kColumns{{{"tx_lat", true},
                                                {"tx_lon", true},
                                                {"rx_lat", true},
                                                {"rx_lon", true},
                                                {"tx_height_m", false},
                                                {"rx_height_m", false},
                                                {"freq_mhz", false}}};

// Reads the cells of one row into `pair`, or says in it what is wrong.
void ReadCells(const MatchedHeader& header, const CsvRow& row, SitePair& pair) {
  for (std::size_t cell : header.passThroughCells)
    pair.passThrough.emplace_back(cell < row.cells.size() ? row.cells[cell] : std::string_view{});
  pair.fault = RowShapeFault(row.fault, row.cellCount, header.cellCount);
  if (!pair.fault.empty()) return;
  std::array<std::optional<double>, kColumns.size()> values;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const std::size_t cell = header.columnCell[i];
    if (cell == BatchHeader::kAbsent || (!kColumns[i].required && IsBlankCell(row.cells[cell])))
      continue;
    const std::string_view text = row.cells[cell];
    const std::optional<double> number = text::ReadNumberText(text);
    const bool isHeight = i == kTxHeight || i == kRxHeight;
    std::string fault;
    if (!number || !std::isfinite(*number))
      fault = QuotedCell(text) + " is not a number";
    else if (isHeight && *number < 0)
      fault = QuotedCell(text) + " is negative";
    else if (i == kFrequency && !(*number > 0))
      fault = QuotedCell(text) + " is not positive";
    if (!fault.empty()) {
      pair.column = std::string(kColumns[i].name);
      pair.fault = std::move(fault);
      return;
    }
    values[i] = number;
  }
  pair.tx = {*values[kTxLat], *values[kTxLon]};
  pair.rx = {*values[kRxLat], *values[kRxLon]};
  pair.txHeightM = values[kTxHeight];
  pair.rxHeightM = values[kRxHeight];
  pair.frequencyMhz = values[kFrequency];
}

}  // namespace

void ReadSitePairs(ByteSource& input, const std::vector<std::string>& outputNames,
                   const std::function<void(std::vector<std::string>)>& onHeader,
                   const std::function<void(SitePair&)>& onPair) {
  std::optional<MatchedHeader> header;
  CsvReader reader(input);
  reader.ReadAll([&](const CsvRow& row) {
    if (!header) {
      CheckHeaderRow(row);
      header = MatchHeader(row.cells, kColumns, outputNames);
      onHeader(header->passThroughNames);
      return;
    }
    SitePair pair;
    pair.line = row.line;
    ReadCells(*header, row, pair);
    onPair(pair);
  });
  if (!header) throw RunFailure(ExitStatus::kUsage, "the site list has no header row");
}

}  // namespace cli
