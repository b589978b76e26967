#include "cli/batch_header.h"

#include <algorithm>
#include <unordered_set>

#include "analysis/input_names.h"
#include "analysis/record_layout.h"
#include "cli/cell_text.h"
#include "cli/exit_status.h"

namespace cli {

using analysis::InputName;
using analysis::kInputNames;

namespace {

[[noreturn]] void Refuse(const std::string& why) {
  throw RunFailure(ExitStatus::kUsage, "header row: " + why);
}

// UTF-16 begins with its byte-order mark, or holds a zero byte beside each ASCII letter.
bool LooksLikeUtf16(std::span<const std::string_view> cells) {
  if (!cells.empty() && (cells[0].starts_with("\xFF\xFE") || cells[0].starts_with("\xFE\xFF")))
    return true;
  return std::any_of(cells.begin(), cells.end(), [](std::string_view cell) {
    return cell.find('\0') != std::string_view::npos;
  });
}

}  // namespace

void CheckHeaderRow(const CsvRow& row) {
  // A UTF-16 header may also fault as CSV; its cause is the encoding, so it is named first.
  if (LooksLikeUtf16(row.cells))
    throw RunFailure(ExitStatus::kUsage, "the input is UTF-16; convert it to UTF-8");
  switch (row.fault) {
    case CsvRow::Fault::kNone:
      return;
    case CsvRow::Fault::kTooLong:
      throw RunFailure(ExitStatus::kUsage, "the header row is longer than 1 MiB");
    case CsvRow::Fault::kTooManyCells:
      throw RunFailure(ExitStatus::kUsage, "the header has more than 65,536 columns");
    case CsvRow::Fault::kBadQuoting:
    case CsvRow::Fault::kUnendedQuote:
      Refuse(std::string(ReasonOf(row.fault)));
  }
}

std::string RowShapeFault(CsvRow::Fault fault, std::size_t cellCount, std::size_t headerCells) {
  if (fault != CsvRow::Fault::kNone && fault != CsvRow::Fault::kTooManyCells)
    return std::string(ReasonOf(fault));
  if (cellCount != headerCells)
    return std::to_string(cellCount) + " cells where the header has " + std::to_string(headerCells);
  return {};
}

bool IsBlankCell(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

MatchedHeader MatchHeader(std::span<const std::string_view> names,
                          std::span<const HeaderColumn> columns,
                          const std::vector<std::string>& outputNames) {
  MatchedHeader header;
  header.columnCell.assign(columns.size(), BatchHeader::kAbsent);
  header.cellCount = names.size();
  std::unordered_set<std::string> passThroughSeen;

  for (std::size_t cell = 0; cell < names.size(); ++cell) {
    const std::string name = NormalisedName(names[cell]);
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const HeaderColumn& c) { return c.name == name; });
    if (column == columns.end()) {
      // A column named as an output field (an earlier run's output read again) is copied
      // through under another name, so that no record holds one name twice.
      std::string passed(names[cell]);
      if (std::find(outputNames.begin(), outputNames.end(), passed) != outputNames.end())
        passed = kRenamedPrefix + passed;
      // Two fields of one name in a JSON object: readers keep only one of them.
      if (!passThroughSeen.insert(passed).second)
        Refuse(passed.empty() ? "two columns have no name" : "column " + passed + " appears twice");
      header.passThroughCells.push_back(cell);
      header.passThroughNames.push_back(std::move(passed));
      continue;
    }
    std::size_t& slot = header.columnCell[static_cast<std::size_t>(column - columns.begin())];
    if (slot != BatchHeader::kAbsent) Refuse("column " + name + " appears twice");
    slot = cell;
  }

  std::vector<std::string_view> missing;
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].required && header.columnCell[i] == BatchHeader::kAbsent)
      missing.push_back(columns[i].name);
  if (!missing.empty()) {
    std::string list;
    for (std::string_view name : missing) list += (list.empty() ? "" : ", ") + std::string(name);
    Refuse(missing.size() == 1 ? "no column " + list : "no columns " + list);
  }
  return header;
}

BatchHeader ReadBatchHeader(std::span<const std::string_view> names,
                            const analysis::AnalysisOptions& options) {
  std::vector<HeaderColumn> columns;
  for (const InputName& input : kInputNames) columns.push_back({input.column, input.required});
  MatchedHeader matched =
      MatchHeader(names, columns, analysis::FieldNames(analysis::BatchLayout(options)));
  BatchHeader header;
  header.inputCell.fill(BatchHeader::kAbsent);
  for (std::size_t i = 0; i < kInputNames.size(); ++i)
    header.inputCell[static_cast<std::size_t>(kInputNames[i].field)] = matched.columnCell[i];
  header.passThroughCells = std::move(matched.passThroughCells);
  header.passThroughNames = std::move(matched.passThroughNames);
  header.cellCount = matched.cellCount;
  return header;
}

}  // namespace cli
