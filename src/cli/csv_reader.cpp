#include "cli/csv_reader.h"

#include <csv.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_status.h"

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadBlockBytes = 64 * 1024;

// libcsv trims blanks around unquoted cells unless told that no character is a blank;
// cells are kept as written, so nothing is.
int NoBlanks(unsigned char) {
  return 0;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

struct CsvReader::State {
  ByteSource& source;
  CsvLimits limits;
  csv_parser parser{};
  const std::function<void(const CsvRow&)>* onRow = nullptr;

  std::uint64_t bytesRead = 0;
  std::uint64_t line = 1;          // the line being fed
  std::uint64_t rowStartLine = 1;  // where the row being read began
  bool betweenRows = true;         // no cell of a row has been fed since the last row ended
  bool discarding = false;         // skipping to the end of a line after a fault
  std::string leadingBlanks;       // blanks at the start of a line between rows, held back
  std::size_t rowBytes = 0;

  // The row being read: its cells end to end in one string, and where each ends.
  std::string cellText;
  std::vector<std::size_t> cellEnds;
  std::size_t cellCount = 0;
  std::vector<std::string_view> cellViews;

  State(ByteSource& s, CsvLimits l) : source(s), limits(l) { StartParser(); }
  ~State() { csv_free(&parser); }

  void StartParser() {
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser, NoBlanks);
  }
  void RestartParser() {
    csv_free(&parser);
    StartParser();
  }

  static void OnCell(void* text, std::size_t size, void* self) {
    static_cast<State*>(self)->AddCell(static_cast<const char*>(text), size);
  }
  static void OnRowEnd(int, void* self) { static_cast<State*>(self)->EndRow(); }

  void AddCell(const char* text, std::size_t size) {
    if (cellCount < limits.mostCells) {
      if (size > 0) cellText.append(text, size);
      cellEnds.push_back(cellText.size());
    }
    ++cellCount;
  }

  void ClearRow() {
    cellText.clear();
    cellEnds.clear();
    cellCount = 0;
    rowBytes = 0;
  }

  void Hand(CsvRow::Fault fault) {
    CsvRow row;
    row.line = rowStartLine;
    row.cellCount = cellCount;
    row.fault = fault;
    if (fault == CsvRow::Fault::kNone || fault == CsvRow::Fault::kTooManyCells) {
      cellViews.clear();
      std::size_t start = 0;
      for (std::size_t end : cellEnds) {
        cellViews.emplace_back(cellText.data() + start, end - start);
        start = end;
      }
      row.cells = cellViews;
    }
    if (fault == CsvRow::Fault::kNone && cellCount > limits.mostCells)
      row.fault = CsvRow::Fault::kTooManyCells;
    (*onRow)(row);
    ClearRow();
    betweenRows = true;
    rowStartLine = line;  // a row ended by a bare CR may be followed on the same line
  }

  void EndRow() { Hand(CsvRow::Fault::kNone); }

  // A fault in the row being read: it is handed over without cells, the parser starts
  // afresh and the rest of the line is skipped.
  void Fail(CsvRow::Fault fault, bool lineEnded) {
    cellEnds.clear();
    cellCount = 0;
    Hand(fault);
    RestartParser();
    discarding = !lineEnded;
  }

  void Parse(std::string_view piece, bool endsLine) {
    rowBytes += piece.size();
    if (rowBytes > limits.longestRowBytes) return Fail(CsvRow::Fault::kTooLong, endsLine);
    if (csv_parse(&parser, piece.data(), piece.size(), OnCell, OnRowEnd, this) != piece.size())
      return Fail(CsvRow::Fault::kBadQuoting, endsLine);
  }

  // A piece of one line: up to and including its '\n', or the end of what was read.
  void Feed(std::string_view piece, bool endsLine) {
    if (discarding) {
      discarding = !endsLine;
    } else if (betweenRows) {
      // Blanks at the start of a line are held back until the line shows whether it
      // has anything else: a blank line is passed over.
      std::size_t blanks = 0;
      while (blanks < piece.size() && IsBlank(piece[blanks])) ++blanks;
      const bool onlyBlanks = blanks == piece.size() || (endsLine && blanks + 1 == piece.size());
      if (onlyBlanks) {
        if (endsLine) {
          leadingBlanks.clear();
        } else if (leadingBlanks.size() + piece.size() > limits.longestRowBytes) {
          leadingBlanks.clear();
          rowStartLine = line;
          Fail(CsvRow::Fault::kTooLong, false);
        } else {
          leadingBlanks.append(piece);
        }
      } else {
        betweenRows = false;
        rowStartLine = line;
        std::string held;
        held.swap(leadingBlanks);
        if (!held.empty()) Parse(held, false);
        Parse(piece, endsLine);
      }
    } else {
      Parse(piece, endsLine);
    }
    if (endsLine) ++line;
  }

  // The last row may lack its line end; an open quote at the end is a fault.
  void Finish() {
    if (discarding) return;
    if (csv_fini(&parser, OnCell, OnRowEnd, this) != 0) {
      cellEnds.clear();
      cellCount = 0;
      Hand(CsvRow::Fault::kBadQuoting);
    }
  }
};

CsvReader::CsvReader(ByteSource& source, CsvLimits limits)
    : state_(std::make_unique<State>(source, limits)) {}

CsvReader::~CsvReader() = default;

std::uint64_t CsvReader::BytesRead() const {
  return state_->bytesRead;
}

void CsvReader::ReadAll(const std::function<void(const CsvRow&)>& onRow) {
  State& s = *state_;
  s.onRow = &onRow;
  std::vector<char> block(kReadBlockBytes);
  std::string start;  // the first bytes, until they show whether a byte-order mark begins them
  bool started = false;
  for (;;) {
    const std::size_t got = s.source.Read(block);
    s.bytesRead += got;
    std::string_view data(block.data(), got);
    if (!started) {
      start.append(data);
      if (start.size() < kByteOrderMark.size() && got > 0) continue;
      started = true;
      data = start;
      if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        data.remove_prefix(kByteOrderMark.size());
    }
    if (got == 0 && data.empty()) break;
    while (!data.empty()) {
      const void* newline = std::memchr(data.data(), '\n', data.size());
      const std::size_t length =
          newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - data.data()) + 1
                  : data.size();
      s.Feed(data.substr(0, length), newline != nullptr);
      data.remove_prefix(length);
    }
    if (got == 0) break;
  }
  s.Finish();
}

}  // namespace cli
