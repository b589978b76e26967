#include "cli/terrain_run.h"

#include <utility>

#include "cli/profile_reader.h"
#include "cli/terrain_text.h"
#include "text/visible_text.h"

namespace cli {

using analysis::Cell;
using analysis::TerrainOutcome;

TerrainRun::TerrainRun(const TerrainSettings& settings, ByteSink& output, ByteSink& messages)
    : settings_(settings), output_(output), messages_(messages) {
  if (settings_.format) {
    writer_ = MakeCellRowWriter(*settings_.format, analysis::TerrainFieldNames(settings_.options),
                                output_);
    writer_->Begin();
  }
}

void TerrainRun::Answer(const std::string& name, terrain::Profile profile, const std::string& fault,
                        const std::string& where) {
  terrain::TerrainPath path = settings_.path;
  path.profile = std::move(profile);
  TerrainOutcome outcome;
  outcome.name = name;
  outcome.points = path.profile.distanceKm.size();
  outcome.path = &path;
  outcome.error = fault.empty() ? terrain::ProfileFault(path.profile) : fault;
  if (outcome.error.empty()) {
    outcome.figures = analysis::AnalyseTerrain(path, settings_.options);
    outcome.error = std::string(outcome.figures->failure);
  }
  if (!outcome.error.empty()) {
    anyBad_ = true;
    const std::string line = "kalpore2: " + (where.empty() ? std::string() : where + ": ") +
                             text::VisibleText(outcome.error) + "\n";
    messages_.Write(line);
    messages_.Flush();
  }
  if (writer_) {
    const std::vector<Cell> cells = analysis::TerrainCells(outcome, settings_.options);
    writer_->Write(cells);
  } else {
    output_.Write(TerrainText(outcome));
  }
}

void TerrainRun::AnswerAll(ByteSource& input, const std::string& inputName) {
  ReadProfiles(input, inputName, [&](ReadProfile& read) {
    Answer(read.name, std::move(read.profile), read.fault, inputName);
  });
}

ExitStatus TerrainRun::Finish() {
  output_.Flush();
  return anyBad_ ? ExitStatus::kBadData : ExitStatus::kOk;
}

}  // namespace cli
