#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/terrain_record.h"
#include "cli/byte_streams.h"
#include "cli/exit_status.h"
#include "cli/ordered_jobs.h"
#include "cli/record_writer.h"

namespace cli {

/// How the terrain command writes: a record format, or the text for a person.
struct TerrainSettings {
  terrain::TerrainPath path;  ///< the antennas, frequency, radius and polarisation; no profile
  analysis::TerrainOptions options;
  std::optional<RecordFormat> format;  ///< none: the text for a person
};

/// Answers profiles and writes each one's record in the order they came: profiles read
/// from CSV, or handed over in memory by any other source of profiles. With several
/// threads the profiles are analysed on them, a bounded number of points in flight.
class TerrainRun {
 public:
  /// `passThroughNames` name the cells that each record starts with (a site list's other
  /// columns), in the machine-readable formats.
  TerrainRun(const TerrainSettings& settings, ByteSink& output, ByteSink& messages,
             unsigned threads = 1, std::vector<std::string> passThroughNames = {});

  /// Answers one profile named `name`. A non-empty `fault` (from its reader) or one the
  /// profile itself has gives a record with empty figures and the reason in `error`, and
  /// one line on the messages, after `where` (the input's name) when it is not empty.
  void Answer(const std::string& name, terrain::Profile profile, const std::string& fault,
              const std::string& where = {});

  /// One profile handed over with what else its record needs: `path` with its own antennas
  /// and frequency, the cells copied through, and a fault found in the cell of `column`
  /// (named in the message and in `error` as batch names a bad cell) or in none.
  struct Handed {
    std::string name;
    terrain::TerrainPath path;
    std::vector<std::string> passThrough;
    std::string fault;
    std::string column;
    std::string where;
  };
  void Answer(Handed handed);

  /// Reads every profile of a CSV input and answers each.
  void AnswerAll(ByteSource& input, const std::string& inputName);

  /// Answers what is still in flight and ends the output: kBadData when any profile had
  /// a fault, else kOk.
  ExitStatus Finish();

 private:
  struct Answering;
  void Write(const Answering& answer);

  const TerrainSettings& settings_;
  ByteSink& output_;
  ByteSink& messages_;
  std::unique_ptr<CellRowWriter> writer_;
  OrderedJobs jobs_;
  bool anyBad_ = false;
};

}  // namespace cli
