#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/record_layout.h"
#include "cli/byte_streams.h"

namespace cli {

/// Writes records of one layout, one after another, in a machine-readable format. Each
/// record starts with the cells copied through from the input (a batch's other columns),
/// as text, then the layout's fields of the path.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  /// Whatever comes before the first record (the CSV header row).
  virtual void Begin() {}
  /// A cell missing from `passThrough` is written as empty text.
  virtual void Write(std::span<const std::string_view> passThrough,
                     const analysis::PathAnalysis& path) = 0;
  void Write(const analysis::PathAnalysis& path) { Write({}, path); }
};

/// Which machine-readable format.
enum class RecordFormat {
  kCsv,   ///< a header row, then one row per record (RFC 4180)
  kJson,  ///< one JSON object per record, each on a line of its own
};

/// A writer of `format` to `sink`. `header` says whether CSV starts with its header row;
/// `passThroughNames` name the cells copied through, ahead of the layout's fields.
/// Numbers are written as the shortest text that reads back to the same double.
std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format,
                                               const analysis::RecordLayout& layout, ByteSink& sink,
                                               bool header = true,
                                               std::span<const std::string> passThroughNames = {});

/// Writes rows of cells under a list of field names, as RecordWriter writes records: for
/// records whose fields are gathered elsewhere than in a PathAnalysis (a terrain profile's).
class CellRowWriter {
 public:
  virtual ~CellRowWriter() = default;
  /// Whatever comes before the first row (the CSV header row).
  virtual void Begin() {}
  /// One row; a field beyond the cells given is empty.
  virtual void Write(std::span<const analysis::Cell> cells) = 0;
};

/// A writer of rows under `names`, in `format`, to `sink`, as MakeRecordWriter's.
std::unique_ptr<CellRowWriter> MakeCellRowWriter(RecordFormat format,
                                                 std::vector<std::string> names, ByteSink& sink,
                                                 bool header = true);

/// Appends a CSV field: as it is, or quoted when it holds a comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text);

/// Appends a JSON string literal of `text`; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
