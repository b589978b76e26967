#pragma once

#include "analysis/path_analysis.h"
#include "cli/byte_streams.h"
#include "cli/exit_status.h"
#include "cli/progress_line.h"
#include "cli/record_writer.h"

namespace cli {

/// The blocks of rows that the reader cuts for the jobs: enough rows that handing them
/// over costs little beside their work (some 2 us a row), few enough that the jobs in
/// flight hold little memory.
inline constexpr std::size_t kBatchBlockBytes = 64 * 1024;
inline constexpr std::uint64_t kBatchBlockLines = 1024;

struct BatchSettings {
  RecordFormat format = RecordFormat::kCsv;
  bool header = true;  ///< CSV output starts with its header row
  unsigned jobs = 1;   ///< threads that answer rows (see OrderedJobs)
};

/// Answers every data row of a CSV input with one record, in input order, streaming:
/// the reader only cuts the input into blocks of whole rows (kBatchBlockBytes or
/// kBatchBlockLines at most, or one longer row), which the jobs read, answer and write into their
/// own buffers, and only the blocks in the jobs' hands are held with their records: at most four
/// times `jobs` blocks, and 16 MiB of input in all. Whenever the input would make it wait, it first
/// writes out every row read so far. A bad row gets a record with empty results and the reason in
/// `error`, and one line on `messages`. Returns kOk when every row was good, kBadData when any was
/// bad. Throws RunFailure for a header that cannot be used (usage) and for read and write errors;
/// ClosedPipe when the output's reader has gone. `progress`, when given, is updated as rows are
/// answered and cleared at the end. `analysis` holds --method and --k.
ExitStatus RunBatch(ByteSource& input, ByteSink& output, ByteSink& messages,
                    const BatchSettings& settings, ProgressLine* progress = nullptr,
                    const analysis::AnalysisOptions& analysis = {});

}  // namespace cli
