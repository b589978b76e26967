#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/byte_streams.h"

namespace cli {

/// One row of a CSV input, valid only during the call that hands it over.
struct CsvRow {
  enum class Fault {
    kNone,
    kTooLong,       ///< the row ran past the longest row allowed; the rest of its line is skipped
    kBadQuoting,    ///< a quote where RFC 4180 allows none; the rest of its line is skipped
    kUnendedQuote,  ///< a quote that no proper closing quote ends; reading goes on at the
                    ///< line after the one where it opened
    kTooManyCells,  ///< more cells than are kept; `cellCount` still counts them all
  };

  std::span<const std::string_view> cells;  ///< empty for the faults before kTooManyCells
  std::size_t cellCount = 0;                ///< cells in the row
  /// The line on which the row starts, from 1; for kUnendedQuote, where the quote opened.
  /// LF, CRLF and a lone CR each end a line, inside quotes too.
  std::uint64_t line = 0;
  Fault fault = Fault::kNone;
};

/// What is wrong with a row that has a fault without cells, in words for a message.
std::string_view ReasonOf(CsvRow::Fault fault);

/// Limits that keep the reader's memory bounded whatever the input.
struct CsvLimits {
  std::size_t longestRowBytes = 1 << 20;  ///< 1 MiB
  std::size_t mostCells = 1 << 16;
};

/// Whole rows of an input, as written, that CsvReader::ReadBlock reads to the same rows
/// as reading the whole input gives them: the way to read rows on other threads.
struct CsvBlock {
  std::string_view text;        ///< valid only during the call that hands it over
  std::uint64_t firstLine = 1;  ///< the line on which `text` starts
  /// When set, the string that ends with `text`, which the taker may swap with a string
  /// of its own (whatever it holds) to keep the block without copying it.
  std::string* bytes = nullptr;
};

/// How CsvReader::CutAll hands the input over, in input order.
struct CsvCuts {
  /// Rows handed to `onRow` one by one, as ReadAll would, before the cutting starts: a
  /// header, say.
  std::size_t leadingRows = 0;
  /// The bytes a block holds at most; rows are never split, so a block that ends at a
  /// row longer than that holds that row more.
  std::size_t blockBytes = 64 * 1024;
  /// The most lines a block holds, but for a single row's.
  std::uint64_t blockLines = 1024;
  /// The leading rows, and the rows whose line is skipped (too long, a quote out of
  /// place), which are handed alone so that the skipped bytes need not be held.
  std::function<void(const CsvRow&)> onRow;
  std::function<void(const CsvBlock&)> onBlock;
  /// Called before a read that would wait for input, once every whole row read so far
  /// has been handed over; may be empty.
  std::function<void()> onWait;
};

/// Reads CSV (RFC 4180) from a source and hands over one row at a time, holding only the
/// row being read and one read's bytes. A UTF-8 byte-order mark at the start is dropped;
/// LF, CRLF and CR end rows; lines of nothing but blanks and tabs are passed over;
/// cells are kept exactly as written (quotes removed, no blanks trimmed). A row with a
/// fault is still handed over, so that each row gets an answer, and reading goes on
/// with the next line. A quote that crosses a line end and then finds no proper end (the
/// input ends, the row grows too long, or text follows what closes it) most likely opened
/// by mistake: its row is lost and reading goes on at the line after the one where it
/// opened, so that one stray quote costs one row.
class CsvReader {
 public:
  explicit CsvReader(ByteSource& source, CsvLimits limits = {});
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  /// Reads to the end of the input, calling `onRow` for each row in order.
  void ReadAll(const std::function<void(const CsvRow&)>& onRow);

  /// Reads to the end of the input, cutting it into blocks of whole rows. Only the row
  /// being read, one read's bytes and the block being gathered are held. The rows read
  /// from the blocks with ReadBlock and those handed alone are, in order, the rows that
  /// ReadAll hands over.
  void CutAll(const CsvCuts& cuts);

  /// Reads the rows of a block that CutAll handed over, with the limits it was cut with.
  static void ReadBlock(const CsvBlock& block, CsvLimits limits,
                        const std::function<void(const CsvRow&)>& onRow);

  /// Bytes taken from the source so far.
  std::uint64_t BytesRead() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cli
