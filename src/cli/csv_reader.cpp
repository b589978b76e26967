#include "cli/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadBlockBytes = 64 * 1024;
// When cutting, the least read that ends a block: a block this close to full goes.
constexpr std::size_t kLeastRead = 4 * 1024;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The line feeds in some bytes, and whether any is a quote or a carriage return: in one
// pass, in runs of 64 bytes that the compiler turns into vector instructions.
struct PlainScan {
  std::uint64_t lineFeeds = 0;
  bool quoteOrReturn = false;
};
PlainScan ScanForPlainLines(const char* bytes, std::size_t size) {
  PlainScan scan;
  const auto take = [&scan](const char* run, std::size_t length) {
    unsigned feeds = 0;
    unsigned char special = 0;
    for (std::size_t i = 0; i < length; ++i) {
      feeds += run[i] == '\n';
      special |= static_cast<unsigned char>((run[i] == '"') | (run[i] == '\r'));
    }
    scan.lineFeeds += feeds;
    scan.quoteOrReturn = scan.quoteOrReturn || special != 0;
  };
  constexpr std::size_t kRun = 64;
  std::size_t at = 0;
  for (; at + kRun <= size && !scan.quoteOrReturn; at += kRun) take(bytes + at, kRun);
  if (!scan.quoteOrReturn) take(bytes + at, size - at);
  return scan;
}

}  // namespace

std::string_view ReasonOf(CsvRow::Fault fault) {
  switch (fault) {
    case CsvRow::Fault::kTooLong:
      return "the row is longer than 1 MiB";
    case CsvRow::Fault::kBadQuoting:
      return "a quote out of place";
    case CsvRow::Fault::kUnendedQuote:
      return "a quote opened here is never closed";
    case CsvRow::Fault::kNone:
    case CsvRow::Fault::kTooManyCells:
      break;
  }
  return "";
}

// The bytes not yet handed over sit in `buffer`, from the start of the row being read
// (so that reading can go back to the line after an unended quote). A row whose whole
// line is there and holds no quote or carriage return is split where it lies, with
// memchr; any other row goes through the byte-by-byte machine below, which can stop at
// the end of what was read and go on after the next read.
//
// When cutting into blocks, the same machine runs but keeps no cells: it only finds
// where rows start. A block ends where a row starts with nothing pending (no carriage
// return whose line feed may follow), so that a reader started there, on the line
// there, takes the path this one took. Rows whose line is skipped are handed alone, so
// that a block never holds a skipped line, however long.
struct CsvReader::State {
  enum class Scan {
    kRowStart,       ///< at the start of a line between rows: blank so far
    kCellStart,      ///< at the start of a cell
    kBare,           ///< in a cell without quotes
    kQuoted,         ///< inside quotes
    kQuoteInQuoted,  ///< just after a quote inside quotes: its end, or the first of two
    kSkipLine,       ///< after a fault, up to the line's end
  };

  ByteSource& source;
  CsvLimits limits;
  const std::function<void(const CsvRow&)>* onRow = nullptr;
  std::uint64_t bytesRead = 0;

  std::string buffer;
  std::string spare;                 // the next buffer, when a block takes this one
  std::size_t at = 0;                // the next byte to look at
  std::size_t rowStart = 0;          // where the row (or the line between rows) began
  std::size_t searchedTo = 0;        // no line feed between rowStart and here
  std::uint64_t line = 1;            // the line of the byte at `at`
  std::uint64_t rowLine = 1;         // the line on which the row began
  bool afterCarriageReturn = false;  // a line just ended with CR: a line feed next is its
  Scan scan = Scan::kRowStart;

  // The quoted cell being read: where it opened and, once it has crossed a line end,
  // where the line after its opening line begins.
  std::uint64_t quoteLine = 0;
  bool quoteCrossedLine = false;
  std::size_t resumeAt = 0;
  std::uint64_t resumeLine = 0;

  // Cutting: the rows still to hand one by one, and the block being gathered, from
  // `blockStart` (kNoBlock: it opens at the next row start) on line `blockLine`.
  static constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();
  const CsvCuts* cuts = nullptr;
  bool cutting = false;
  std::size_t leadingRowsLeft = 0;
  std::size_t blockStart = kNoBlock;
  std::uint64_t blockLine = 0;

  // The cells of a row read byte by byte, end to end, and where each ends.
  std::string cellText;
  std::vector<std::size_t> cellEnds;
  std::size_t cellCount = 0;
  std::vector<std::string_view> cellViews;

  State(ByteSource& s, CsvLimits l) : source(s), limits(l) {}

  void Deliver(const CsvRow& row) {
    (*onRow)(row);
    if (cuts && leadingRowsLeft > 0 && --leadingRowsLeft == 0) cutting = true;
  }

  void Hand(CsvRow::Fault fault, std::uint64_t lineOfRow) {
    if (cutting) return HandWhileCutting(fault, lineOfRow);
    CsvRow row;
    row.line = lineOfRow;
    row.cellCount = cellCount;
    row.fault = fault;
    if (fault == CsvRow::Fault::kNone) {
      cellViews.clear();
      std::size_t start = 0;
      for (std::size_t end : cellEnds) {
        cellViews.emplace_back(cellText.data() + start, end - start);
        start = end;
      }
      row.cells = cellViews;
      if (cellCount > limits.mostCells) row.fault = CsvRow::Fault::kTooManyCells;
    } else {
      row.cellCount = 0;
    }
    Deliver(row);
    cellText.clear();
    cellEnds.clear();
    cellCount = 0;
  }

  // A row stays in its block, but for one whose line is skipped: the block so far goes,
  // then the row alone, and the next block opens after the skipped line.
  void HandWhileCutting(CsvRow::Fault fault, std::uint64_t lineOfRow) {
    cellCount = 0;
    if (fault != CsvRow::Fault::kTooLong && fault != CsvRow::Fault::kBadQuoting) return;
    HandBlock(rowStart);
    blockStart = kNoBlock;
    CsvRow row;
    row.line = lineOfRow;
    row.fault = fault;
    cuts->onRow(row);
  }

  // Hands the block gathered up to `end`, if it holds anything, with the buffer itself,
  // so that the taker need not copy it: the bytes from `end` on go on in another string
  // (the one the taker gives back, if any).
  void HandBlock(std::size_t end) {
    if (blockStart == kNoBlock || end <= blockStart) return;
    spare.assign(buffer, end);
    buffer.resize(end);
    CsvBlock block{std::string_view(buffer).substr(blockStart), blockLine, &buffer};
    cuts->onBlock(block);
    buffer.swap(spare);
    Shift(end);
    blockStart = 0;
  }

  // At a row start with nothing pending: the block opens here, or ends here once full.
  // Then, where what was read holds no quote and no carriage return, every line feed in
  // it ends a row, so that the block takes those lines at once, as many as it has room for.
  void AtCleanRowStart() {
    if (blockStart == kNoBlock) {
      blockStart = rowStart;
      blockLine = line;
    }
    CutIfFull();
    const char* const begin = buffer.data() + rowStart;
    const std::size_t size =
        std::min(buffer.size() - rowStart, cuts->blockBytes - (rowStart - blockStart));
    if (size > limits.longestRowBytes) return;
    const PlainScan plain = ScanForPlainLines(begin, size);
    if (plain.quoteOrReturn || plain.lineFeeds == 0) return;
    const char* feed = static_cast<const char*>(::memrchr(begin, '\n', size));
    std::uint64_t lines = plain.lineFeeds;
    const std::uint64_t room = cuts->blockLines - (line - blockLine);
    if (lines > room) {
      feed = begin - 1;
      for (lines = 0; lines < room; ++lines)
        feed = static_cast<const char*>(
            std::memchr(feed + 1, '\n', static_cast<std::size_t>(begin + size - feed - 1)));
    }
    line += lines;
    at = static_cast<std::size_t>(feed + 1 - buffer.data());
    StartRowAt(at);
    CutIfFull();
  }

  void CutIfFull() {
    if (rowStart - blockStart < cuts->blockBytes && line - blockLine < cuts->blockLines) return;
    HandBlock(rowStart);
    blockLine = line;
  }

  // The rows before the one being read go as a block: before a read that would wait, or
  // when the block is about full.
  void HandRowsRead() {
    if (!cutting || blockStart == kNoBlock) return;
    HandBlock(rowStart);
    if (scan == Scan::kRowStart && afterCarriageReturn)
      blockStart = kNoBlock;  // a line feed may yet end that line
    else
      blockLine = scan == Scan::kRowStart ? line : rowLine;
  }

  void StartRowAt(std::size_t position) {
    scan = Scan::kRowStart;
    rowStart = position;
    searchedTo = position;
  }

  void EndLine(char c) {
    ++line;
    afterCarriageReturn = c == '\r';
  }

  void Append(char c) {
    if (cellCount < limits.mostCells && !cutting) cellText.push_back(c);
  }
  void EndCell() {
    if (cellCount < limits.mostCells && !cutting) cellEnds.push_back(cellText.size());
    ++cellCount;
  }
  void EndRow() {
    EndCell();
    Hand(CsvRow::Fault::kNone, rowLine);
    StartRowAt(at);
  }

  // The row is handed over without cells and the rest of its line skipped.
  void Fail(CsvRow::Fault fault) {
    Hand(fault, rowLine);
    scan = Scan::kSkipLine;
  }

  // A quote that crossed a line end and then met no proper end: it was most likely
  // never meant to open, so the row is lost but reading goes on at the next line.
  void AbandonQuote() {
    Hand(CsvRow::Fault::kUnendedQuote, quoteLine);
    at = resumeAt;
    line = resumeLine;
    afterCarriageReturn = false;
    StartRowAt(at);
  }

  // Splits the row at `rowStart` in place when its line is all there and plain. Returns
  // false when the byte-by-byte machine must take it (or, with `wait`, when more bytes
  // should be read first).
  bool SplitPlainLine(bool atEnd, bool& wait) {
    const char* data = buffer.data();
    const std::size_t size = buffer.size();
    const void* feed = std::memchr(data + searchedTo, '\n', size - searchedTo);
    if (feed == nullptr) {
      searchedTo = size;
      wait = !atEnd && size - rowStart <= limits.longestRowBytes &&
             std::memchr(data + rowStart, '\r', size - rowStart) == nullptr;
      return false;
    }
    const std::size_t lineEnd = static_cast<std::size_t>(static_cast<const char*>(feed) - data);
    std::size_t end = lineEnd;
    if (end > rowStart && data[end - 1] == '\r') --end;
    const std::size_t length = end - rowStart;
    const char* begin = data + rowStart;
    if (length > limits.longestRowBytes || std::memchr(begin, '"', length) != nullptr ||
        std::memchr(begin, '\r', length) != nullptr)
      return false;

    std::size_t firstNonBlank = 0;
    while (firstNonBlank < length && IsBlank(begin[firstNonBlank])) ++firstNonBlank;
    if (firstNonBlank < length && !cutting) {
      cellViews.clear();
      std::size_t count = 0;
      const char* cell = begin;
      const char* const stop = data + end;
      for (;;) {
        const void* comma = std::memchr(cell, ',', static_cast<std::size_t>(stop - cell));
        const char* cellEnd = comma ? static_cast<const char*>(comma) : stop;
        if (count < limits.mostCells)
          cellViews.emplace_back(cell, static_cast<std::size_t>(cellEnd - cell));
        ++count;
        if (comma == nullptr) break;
        cell = cellEnd + 1;
      }
      CsvRow row;
      row.cells = cellViews;
      row.cellCount = count;
      row.line = line;
      row.fault = count > limits.mostCells ? CsvRow::Fault::kTooManyCells : CsvRow::Fault::kNone;
      Deliver(row);
    }
    ++line;  // a blank line is passed over
    at = lineEnd + 1;
    StartRowAt(at);
    return true;
  }

  // Takes the byte at `at`. Returns true when a row, a blank line or a skipped line has
  // ended, so that the next may be split in place.
  bool Step() {
    const char c = buffer[at];
    if (afterCarriageReturn) {
      afterCarriageReturn = false;
      if (c == '\n') {  // the second half of CRLF
        ++at;
        if (scan == Scan::kQuoted) {
          Append(c);
          if (resumeAt == at - 1) resumeAt = at;
        } else {
          StartRowAt(at);
        }
        return false;
      }
    }
    switch (scan) {
      case Scan::kRowStart:
        if (IsBlank(c)) {
          ++at;
          return false;
        }
        if (IsLineEnd(c)) {  // a blank line
          ++at;
          EndLine(c);
          StartRowAt(at);
          return true;
        }
        at = rowStart;  // the blanks belong to the first cell
        rowLine = line;
        scan = Scan::kCellStart;
        return false;
      case Scan::kCellStart:
        if (c == '"') {
          ++at;
          scan = Scan::kQuoted;
          quoteLine = line;
          quoteCrossedLine = false;
          return false;
        }
        scan = Scan::kBare;
        [[fallthrough]];
      case Scan::kBare:
        if (c == '"') {
          Fail(CsvRow::Fault::kBadQuoting);
          return false;
        }
        ++at;
        if (c == ',') {
          EndCell();
          scan = Scan::kCellStart;
        } else if (IsLineEnd(c)) {
          EndLine(c);
          EndRow();
          return true;
        } else {
          Append(c);
        }
        return false;
      case Scan::kQuoted:
        ++at;
        if (c == '"') {
          scan = Scan::kQuoteInQuoted;
          return false;
        }
        Append(c);
        if (IsLineEnd(c)) {
          EndLine(c);
          if (!quoteCrossedLine) {
            quoteCrossedLine = true;
            resumeAt = at;
            resumeLine = line;
          }
        }
        return false;
      case Scan::kQuoteInQuoted:
        if (c == '"') {
          ++at;
          Append(c);
          scan = Scan::kQuoted;
          return false;
        }
        if (c == ',' || IsLineEnd(c)) {
          scan = Scan::kBare;  // ends the cell as a bare cell's end would
          return Step();
        }
        if (quoteCrossedLine) {
          AbandonQuote();
          return true;
        }
        Fail(CsvRow::Fault::kBadQuoting);
        return false;
      case Scan::kSkipLine:
        ++at;
        if (IsLineEnd(c)) {
          EndLine(c);
          StartRowAt(at);
          return true;
        }
        return false;
    }
    return false;
  }

  // The row has run past the longest allowed. Returns true when reading goes back to
  // the line after an unended quote.
  bool OverLong() {
    if ((scan == Scan::kQuoted || scan == Scan::kQuoteInQuoted) && quoteCrossedLine) {
      AbandonQuote();
      return true;
    }
    if (scan == Scan::kRowStart) rowLine = line;
    Fail(CsvRow::Fault::kTooLong);
    return false;
  }

  // The input has ended inside a row: the last row may lack its line end. Returns true
  // when reading goes back to the line after an unended quote.
  bool EndInput() {
    switch (scan) {
      case Scan::kRowStart:
      case Scan::kSkipLine:
        return false;
      case Scan::kCellStart:
      case Scan::kBare:
      case Scan::kQuoteInQuoted:
        EndRow();
        return false;
      case Scan::kQuoted:
        if (quoteCrossedLine) {
          AbandonQuote();
          return true;
        }
        Hand(CsvRow::Fault::kUnendedQuote, quoteLine);
        StartRowAt(at);
        return false;
    }
    return false;
  }

  // Hands over every row that what has been read completes; with `atEnd`, every row.
  void Parse(bool atEnd) {
    for (;;) {
      if (scan == Scan::kRowStart) {
        if (afterCarriageReturn && rowStart < buffer.size()) {
          afterCarriageReturn = false;
          if (buffer[rowStart] == '\n') StartRowAt(rowStart + 1);
        }
        if (cutting && !afterCarriageReturn) AtCleanRowStart();
        at = rowStart;
        bool wait = false;
        if (!afterCarriageReturn && SplitPlainLine(atEnd, wait)) continue;
        if (wait) return;
      }
      bool lineDone = false;
      while (!lineDone && at < buffer.size()) {
        if (scan != Scan::kSkipLine && at - rowStart > limits.longestRowBytes)
          lineDone = OverLong();
        else
          lineDone = Step();
      }
      if (lineDone) continue;
      if (!atEnd || !EndInput()) return;
    }
  }

  // Drops the bytes before the row being read (and the block being gathered), or all
  // that were read when skipping.
  void DropHandedBytes() {
    std::size_t keepFrom = scan == Scan::kSkipLine ? at : rowStart;
    if (blockStart != kNoBlock) keepFrom = std::min(keepFrom, blockStart);
    if (keepFrom == 0) return;
    buffer.erase(0, keepFrom);
    Shift(keepFrom);
  }

  // The positions once the first `count` bytes of the buffer have gone.
  void Shift(std::size_t count) {
    at = at > count ? at - count : 0;
    rowStart = rowStart > count ? rowStart - count : 0;
    searchedTo = searchedTo > count ? searchedTo - count : 0;
    if (quoteCrossedLine && resumeAt >= count) resumeAt -= count;
    if (blockStart != kNoBlock) blockStart = blockStart > count ? blockStart - count : 0;
  }

  // How much to read next: when cutting, what fills the block being gathered, so that
  // the block ends where the read does and only the row it cuts short is copied.
  std::size_t ReadSize() const {
    if (!cutting || blockStart == kNoBlock) return kReadBlockBytes;
    const std::size_t gathered = buffer.size() - blockStart;
    return gathered + kLeastRead <= cuts->blockBytes ? cuts->blockBytes - gathered
                                                     : kReadBlockBytes;
  }

  void ReadAll() {
    bool started = false;  // the first bytes have shown whether a byte-order mark begins them
    for (;;) {
      DropHandedBytes();
      if (cuts && cuts->onWait && source.WouldWait()) {
        HandRowsRead();
        cuts->onWait();
      }
      const std::size_t held = buffer.size();
      const std::size_t wanted = ReadSize();
      buffer.resize(held + wanted);
      const std::size_t got = source.Read(std::span<char>(buffer.data() + held, wanted));
      buffer.resize(held + got);
      bytesRead += got;
      if (!started) {
        if (buffer.size() < kByteOrderMark.size() && got > 0) continue;
        started = true;
        if (std::string_view(buffer).starts_with(kByteOrderMark)) StartRowAt(kByteOrderMark.size());
      }
      Parse(got == 0);
      if (got == 0) {
        if (cutting) HandBlock(buffer.size());
        return;
      }
      if (cutting && blockStart != kNoBlock &&
          rowStart - blockStart + kLeastRead >= cuts->blockBytes)
        HandRowsRead();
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
  state_->onRow = &onRow;
  state_->ReadAll();
}

void CsvReader::CutAll(const CsvCuts& cuts) {
  State& state = *state_;
  state.onRow = &cuts.onRow;
  state.cuts = &cuts;
  state.leadingRowsLeft = cuts.leadingRows;
  state.cutting = cuts.leadingRows == 0;
  state.ReadAll();
}

void CsvReader::ReadBlock(const CsvBlock& block, CsvLimits limits,
                          const std::function<void(const CsvRow&)>& onRow) {
  StringSource nothing({});
  State state(nothing, limits);
  state.onRow = &onRow;
  state.line = block.firstLine;
  state.rowLine = block.firstLine;
  state.buffer.assign(block.text);
  state.Parse(true);
}

}  // namespace cli
