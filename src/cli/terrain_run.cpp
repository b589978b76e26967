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
  std::string column;     // the cell at fault, if one is
  std::string cellFault;  // what is wrong with it
  std::vector<std::string> passThrough;
  std::vector<Cell> cells;
  std::string text;
};

TerrainRun::TerrainRun(const TerrainSettings& settings, ByteSink& output, ByteSink& messages,
                       unsigned threads, std::vector<std::string> passThroughNames)
    : settings_(settings),
      output_(output),
      messages_(messages),
      jobs_(threads, {0, kMostPointsInFlight}) {
  if (settings_.format) {
    std::vector<std::string> names = std::move(passThroughNames);
    const std::vector<std::string> fields = analysis::TerrainFieldNames(settings_.options);
    names.insert(names.end(), fields.begin(), fields.end());
    writer_ = MakeCellRowWriter(*settings_.format, std::move(names), output_);
    writer_->Begin();
  }
}

void TerrainRun::Answer(const std::string& name, terrain::Profile profile, const std::string& fault,
                        const std::string& where) {
  terrain::TerrainPath path = settings_.path;
  path.profile = std::move(profile);
  Answer({name, std::move(path), {}, fault, {}, where});
}

void TerrainRun::Answer(Handed handed) {
  auto answer = std::make_shared<Answering>();
  answer->path = std::move(handed.path);
  answer->where = std::move(handed.where);
  answer->column = std::move(handed.column);
  answer->cellFault = handed.fault;
  answer->passThrough = std::move(handed.passThrough);
  TerrainOutcome& outcome = answer->outcome;
  outcome.name = std::move(handed.name);
  outcome.points = answer->path.profile.distanceKm.size();
  outcome.path = &answer->path;
  if (!handed.fault.empty())
    outcome.error =
        answer->column.empty() ? handed.fault : "column " + answer->column + ": " + handed.fault;
  else
    outcome.error = terrain::ProfileFault(answer->path.profile);
  const std::size_t points = outcome.points;
  jobs_.Add(
      [this, answer] {
        TerrainOutcome& o = answer->outcome;
        if (o.error.empty()) {
          o.figures = analysis::AnalyseTerrain(answer->path, settings_.options);
          o.error = std::string(o.figures->failure);
        }
        if (writer_) {
          for (const std::string& cell : answer->passThrough)
            answer->cells.push_back(Cell::Text(cell));
          const std::vector<Cell> cells = analysis::TerrainCells(o, settings_.options);
          answer->cells.insert(answer->cells.end(), cells.begin(), cells.end());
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
    // A bad cell is named after the line, as batch names it: "line 3, column tx_lat: ...".
    const std::string& error = answer.column.empty() ? outcome.error : answer.cellFault;
    const std::string place =
        answer.where + (answer.column.empty() ? "" : ", column " + answer.column);
    const std::string line = "kalpore2: " + (place.empty() ? std::string() : place + ": ") +
                             text::VisibleText(error) + "\n";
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
