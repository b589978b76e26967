#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/record_layout.h"

namespace cli {

/// Writes records of one layout, one after another, in a machine-readable format.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  /// Whatever comes before the first record (the CSV header row).
  virtual void Begin() {}
  virtual void Write(const PathOutcome& outcome) = 0;
};

/// Which machine-readable format.
enum class RecordFormat {
  kCsv,   ///< a header row, then one row per record (RFC 4180)
  kJson,  ///< one JSON object per record, each on a line of its own
};

/// A writer of `format` to `sink`. `header` says whether CSV starts with its header row.
/// Numbers are written as the shortest text that reads back to the same double.
std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, const RecordLayout& layout,
                                               ByteSink& sink, bool header = true);

/// Appends a CSV field: as it is, or quoted when it holds a comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text);

/// Appends a JSON string literal of `text`; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
