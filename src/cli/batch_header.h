#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/path_analysis.h"
#include "cli/csv_reader.h"
#include "model/path_inputs.h"

namespace cli {

/// Where a batch finds each input among its cells, and which cells it copies through.
struct BatchHeader {
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  std::array<std::size_t, kInputFieldCount> inputCell;  ///< kAbsent for an optional input left out
  std::vector<std::size_t> passThroughCells;            ///< in the header's order
  std::vector<std::string> passThroughNames;            ///< as written, or renamed
  std::size_t cellCount = 0;
};

/// Throws RunFailure (usage) naming what makes the first row of an input unusable as a
/// header: the input is UTF-16, the row is too long or has too many columns, or its
/// quotes are out of place.
void CheckHeaderRow(const CsvRow& row);

/// What makes a data row unusable before its cells are read: its CSV fault, or a count
/// of cells other than the header's; empty when there is none.
std::string RowShapeFault(CsvRow::Fault fault, std::size_t cellCount, std::size_t headerCells);

/// Whether a cell holds nothing but blanks and tabs: an optional input left to its default.
bool IsBlankCell(std::string_view text);

/// What a pass-through column's name is prefixed with when it is also the name of an
/// output field: `error` is copied through as `in_error`.
inline constexpr const char* kRenamedPrefix = "in_";

/// A column that a CSV input is read for, by its name in normalised form (NormalisedName).
struct HeaderColumn {
  std::string_view name;
  bool required = false;
};

/// Where each of the columns looked for was found, and the other cells, copied through.
struct MatchedHeader {
  std::vector<std::size_t> columnCell;  ///< one per column looked for; BatchHeader::kAbsent
  std::vector<std::size_t> passThroughCells;
  std::vector<std::string> passThroughNames;
  std::size_t cellCount = 0;
};

/// Matches a header row against `columns` as ReadBatchHeader does, copying every other
/// column through (renamed with kRenamedPrefix when it is one of `outputNames`). Throws
/// RunFailure (usage) as ReadBatchHeader does.
MatchedHeader MatchHeader(std::span<const std::string_view> names,
                          std::span<const HeaderColumn> columns,
                          const std::vector<std::string>& outputNames);

/// Reads the header row: input columns match their names without regard to case or
/// surrounding blanks and may come in any order; every other column is copied through,
/// renamed with kRenamedPrefix when it has the name of an output field of the record
/// that `options` give. Throws RunFailure (usage) when a required column is missing, or
/// an input column or a copied name (exactly as written, or renamed) appears twice.
BatchHeader ReadBatchHeader(std::span<const std::string_view> names,
                            const analysis::AnalysisOptions& options = {});

}  // namespace cli
