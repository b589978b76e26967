#include "cli/terrain_run.h"

#include <memory>
#include <utility>
#include <vector>

#include "cli/profile_reader.h"
#include "cli/terrain_text.h"
#include "text/visible_text.h"

namespace cli {

using analysis::Cell;
using analysis::TerrainOutcome;

namespace {

// The points in flight at most, over all threads: a few long profiles, or many short ones.
constexpr std::size_t kMostPointsInFlight = 4 << 20;

}  // namespace

// One profile on its way: what was read, and once analysed its figures and its record.
struct TerrainRun::Answering {
  terrain::TerrainPath path;
  TerrainOutcome outcome;
  std::string where;
  std::vector<Cell> cells;
  std::string text;
};

TerrainRun::TerrainRun(const TerrainSettings& settings, ByteSink& output, ByteSink& messages,
                       unsigned threads)
    : settings_(settings),
      output_(output),
      messages_(messages),
      jobs_(threads, {0, kMostPointsInFlight}) {
  if (settings_.format) {
    writer_ = MakeCellRowWriter(*settings_.format, analysis::TerrainFieldNames(settings_.options),
                                output_);
    writer_->Begin();
  }
}

void TerrainRun::Answer(const std::string& name, terrain::Profile profile, const std::string& fault,
                        const std::string& where) {
  auto answer = std::make_shared<Answering>();
  answer->path = settings_.path;
  answer->path.profile = std::move(profile);
  answer->where = where;
  TerrainOutcome& outcome = answer->outcome;
  outcome.name = name;
  outcome.points = answer->path.profile.distanceKm.size();
  outcome.path = &answer->path;
  outcome.error = fault.empty() ? terrain::ProfileFault(answer->path.profile) : fault;
  const std::size_t points = outcome.points;
  jobs_.Add(
      [this, answer] {
        TerrainOutcome& o = answer->outcome;
        if (o.error.empty()) {
          o.figures = analysis::AnalyseTerrain(answer->path, settings_.options);
          o.error = std::string(o.figures->failure);
        }
        if (writer_) {
          answer->cells = analysis::TerrainCells(o, settings_.options);
        } else {
          answer->text = TerrainText(o);
        }
      },
      [this, answer] { Write(*answer); }, points);
}

void TerrainRun::Write(const Answering& answer) {
  const TerrainOutcome& outcome = answer.outcome;
  if (!outcome.error.empty()) {
    anyBad_ = true;
    const std::string line =
        "kalpore2: " + (answer.where.empty() ? std::string() : answer.where + ": ") +
        text::VisibleText(outcome.error) + "\n";
    messages_.Write(line);
    messages_.Flush();
  }
  if (writer_) {
    writer_->Write(answer.cells);
  } else {
    output_.Write(answer.text);
  }
}

void TerrainRun::AnswerAll(ByteSource& input, const std::string& inputName) {
  ReadProfiles(input, inputName, [&](ReadProfile& read) {
    Answer(read.name, std::move(read.profile), read.fault, inputName);
  });
}

ExitStatus TerrainRun::Finish() {
  jobs_.FinishAll();
  output_.Flush();
  return anyBad_ ? ExitStatus::kBadData : ExitStatus::kOk;
}

}  // namespace cli
