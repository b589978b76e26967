#include "cli/profile_reader.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "cli/cell_text.h"
#include "cli/csv_reader.h"
#include "text/number_text.h"

namespace cli {

namespace {

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
struct Columns {
  std::size_t distance = kAbsent, height = kAbsent, path = kAbsent, zone = kAbsent;
  std::size_t cellCount = 0;
};

// The columns of a header row, or why they cannot be used.
std::string ReadHeader(const CsvRow& row, Columns& columns) {
  if (row.fault != CsvRow::Fault::kNone)
    return "line " + std::to_string(row.line) + ": the header: " + std::string(ReasonOf(row.fault));
  columns.cellCount = row.cellCount;
  const std::pair<std::string_view, std::size_t Columns::*> known[] = {
      {"distance_km", &Columns::distance},
      {"height_m", &Columns::height},
      {"path", &Columns::path},
      {"zone", &Columns::zone}};
  for (std::size_t cell = 0; cell < row.cells.size(); ++cell) {
    const std::string name = NormalisedName(row.cells[cell]);
    for (const auto& [column, member] : known) {
      if (name != column) continue;
      if (columns.*member != kAbsent)
        return "line " + std::to_string(row.line) + ": column " + name + " appears twice";
      columns.*member = cell;
    }
  }
  if (columns.distance == kAbsent)
    return "line " + std::to_string(row.line) + ": no column distance_km";
  if (columns.height == kAbsent) return "line " + std::to_string(row.line) + ": no column height_m";
  return {};
}

class ProfileAssembler {
 public:
  ProfileAssembler(const std::string& inputName, const std::function<void(ReadProfile&)>& onProfile)
      : inputName_(inputName), onProfile_(onProfile) {}

  void Take(const CsvRow& row) {
    if (!header_) {
      header_ = true;
      headerFault_ = ReadHeader(row, columns_);
      return;
    }
    if (!headerFault_.empty()) return;

    const std::string_view name = columns_.path != kAbsent && columns_.path < row.cells.size()
                                      ? row.cells[columns_.path]
                                      : std::string_view(inputName_);
    if (!current_ || current_->name != name) {
      Finish();
      current_.emplace();
      current_->name = std::string(name);
      current_->firstLine = row.line;
    }
    if (current_->fault.empty()) AddPoint(row);
  }

  void Finish() {
    if (!current_) return;
    ReadProfile& p = *current_;
    if (p.fault.empty() && p.profile.distanceKm.size() < terrain::kLeastProfilePoints)
      p.fault = "line " + std::to_string(p.firstLine) + ": the profile has " +
                std::to_string(p.profile.distanceKm.size()) +
                (p.profile.distanceKm.size() == 1 ? " point" : " points") +
                " where at least three are needed";
    onProfile_(p);
    current_.reset();
  }

  void End() {
    if (!header_) headerFault_ = "the input has no header row";
    if (!headerFault_.empty()) {
      ReadProfile p;
      p.name = inputName_;
      p.firstLine = 1;
      p.fault = headerFault_;
      onProfile_(p);
      return;
    }
    Finish();
  }

 private:
  void Fault(const CsvRow& row, std::string_view column, const std::string& reason) {
    current_->fault = "line " + std::to_string(row.line) +
                      (column.empty() ? ": " : ", column " + std::string(column) + ": ") + reason;
  }

  void AddPoint(const CsvRow& row) {
    if (row.fault != CsvRow::Fault::kNone && row.fault != CsvRow::Fault::kTooManyCells)
      return Fault(row, {}, std::string(ReasonOf(row.fault)));
    if (row.cellCount != columns_.cellCount)
      return Fault(row, {},
                   std::to_string(row.cellCount) + " cells where the header has " +
                       std::to_string(columns_.cellCount));
    const std::optional<double> distance = text::ReadNumberText(row.cells[columns_.distance]);
    if (!distance || !std::isfinite(*distance))
      return Fault(row, "distance_km",
                   QuotedCell(row.cells[columns_.distance]) + " is not a number");
    const std::optional<double> height = text::ReadNumberText(row.cells[columns_.height]);
    if (!height || !std::isfinite(*height))
      return Fault(row, "height_m", QuotedCell(row.cells[columns_.height]) + " is not a number");
    terrain::Profile& p = current_->profile;
    if (p.distanceKm.empty() && *distance != 0)
      return Fault(row, "distance_km",
                   "a profile must start at 0, not " + text::Shortest(*distance));
    if (!p.distanceKm.empty() && !(*distance > p.distanceKm.back()))
      return Fault(row, "distance_km",
                   text::Shortest(*distance) + " does not increase on " +
                       text::Shortest(p.distanceKm.back()));
    if (columns_.zone != kAbsent) {
      const std::string zone = NormalisedName(row.cells[columns_.zone]);
      if (zone != "land" && zone != "sea")
        return Fault(row, "zone",
                     QuotedCell(row.cells[columns_.zone]) + " is neither land nor sea");
      p.zones.push_back(zone == "sea" ? terrain::Zone::Sea : terrain::Zone::Land);
    }
    p.distanceKm.push_back(*distance);
    p.heightMetres.push_back(*height);
  }

  const std::string& inputName_;
  const std::function<void(ReadProfile&)>& onProfile_;
  bool header_ = false;
  std::string headerFault_;
  Columns columns_;
  std::optional<ReadProfile> current_;
};

}  // namespace

void ReadProfiles(ByteSource& input, const std::string& inputName,
                  const std::function<void(ReadProfile&)>& onProfile) {
  CsvReader reader(input);
  ProfileAssembler assembler(inputName, onProfile);
  reader.ReadAll([&](const CsvRow& row) { assembler.Take(row); });
  assembler.End();
}

}  // namespace cli
