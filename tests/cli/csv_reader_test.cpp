#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/record_writer.h"

namespace {

using cli::CsvRow;

// A source that hands over its text a few bytes at a time, so that rows, quotes, line
// ends and the byte-order mark fall across reads.
class TricklingSource : public cli::ByteSource {
 public:
  TricklingSource(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}
  std::size_t Read(std::span<char> buffer) override {
    const std::size_t count = std::min({buffer.size(), step_, text_.size() - at_});
    std::copy_n(text_.data() + at_, count, buffer.data());
    at_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t step_, at_ = 0;
};

struct Row {
  std::uint64_t line;
  CsvRow::Fault fault;
  std::vector<std::string> cells;
  friend bool operator==(const Row&, const Row&) = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  out << "{line " << row.line << ", fault " << static_cast<int>(row.fault) << ",";
  for (const std::string& cell : row.cells) out << " [" << cell << "]";
  return out << "}";
}

std::vector<Row> ReadRows(const std::string& text, std::size_t step, cli::CsvLimits limits = {}) {
  TricklingSource source(text, step);
  cli::CsvReader reader(source, limits);
  std::vector<Row> rows;
  reader.ReadAll([&](const CsvRow& row) {
    rows.push_back(
        {row.line, row.fault, std::vector<std::string>(row.cells.begin(), row.cells.end())});
  });
  EXPECT_EQ(reader.BytesRead(), text.size());
  return rows;
}

constexpr auto kNone = CsvRow::Fault::kNone;
constexpr auto kBadQuoting = CsvRow::Fault::kBadQuoting;
constexpr auto kTooLong = CsvRow::Fault::kTooLong;
constexpr auto kUnendedQuote = CsvRow::Fault::kUnendedQuote;

// Each input read whole and one or two bytes at a time gives the same rows.
TEST(CsvReader, ReadsRfc4180WhateverTheReadSizes) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Row> rows;
  } kCases[] = {
      {"plain rows, the last without a line end",
       "a,b\nc,d",
       {{1, kNone, {"a", "b"}}, {2, kNone, {"c", "d"}}}},
      {"quotes, doubled quotes, a comma and a line end inside quotes",
       "\"x,\"\"y\"\"\",\"1\n2\"\nz,\n",
       {{1, kNone, {"x,\"y\"", "1\n2"}}, {3, kNone, {"z", ""}}}},
      {"CRLF, CR alone, blank and blanks-only lines passed over",
       "a,b\r\n\r\n \t\n\nc\rd\r\n",
       {{1, kNone, {"a", "b"}}, {5, kNone, {"c"}}, {6, kNone, {"d"}}}},
      {"CR alone ends lines for their numbers, inside quotes too",
       "a\rb\r\r\"c\rd\",e\rf",
       {{1, kNone, {"a"}}, {2, kNone, {"b"}}, {4, kNone, {"c\rd", "e"}}, {6, kNone, {"f"}}}},
      {"line ends inside quotes are kept as written and counted",
       "\"1\r\n2\n3\",x\r\ny\n",
       {{1, kNone, {"1\r\n2\n3", "x"}}, {4, kNone, {"y"}}}},
      {"empty cells, a row of one empty cell, and a last line of blanks",
       ",\n\"\"\n  ",
       {{1, kNone, {"", ""}}, {2, kNone, {""}}}},
      {"a byte-order mark dropped, blanks kept",
       "\xEF\xBB\xBF a , b \n",
       {{1, kNone, {" a ", " b "}}}},
      {"a byte-order mark only at the start",
       "a\n\xEF\xBB\xBF"
       "b\n",
       {{1, kNone, {"a"}},
        {2,
         kNone,
         {"\xEF\xBB\xBF"
          "b"}}}},
      {"a quote inside a bare cell: that row faulted, reading goes on",
       "a,b\"c,d\ne,f\n",
       {{1, kBadQuoting, {}}, {2, kNone, {"e", "f"}}}},
      {"text after a closing quote", "\"a\"b,c\nd\n", {{1, kBadQuoting, {}}, {2, kNone, {"d"}}}},
      // A quote that crosses a line end and finds no proper end costs its row alone:
      // reading goes on at the line after the one where it opened.
      {"a quote still open at the end",
       "a\n\"b,c\nd",
       {{1, kNone, {"a"}}, {2, kUnendedQuote, {}}, {3, kNone, {"d"}}}},
      {"a quote still open at the end of its own line",
       "a\nb,\"c",
       {{1, kNone, {"a"}}, {2, kUnendedQuote, {}}}},
      {"a stray quote before rows whose cells are quoted",
       "h\n\"1,2\n\"x\",3\n\"y\",4\n",
       {{1, kNone, {"h"}}, {2, kUnendedQuote, {}}, {3, kNone, {"x", "3"}}, {4, kNone, {"y", "4"}}}},
      {"a stray quote on a row after a multi-line cell",
       "\"a\nb\",\"c\nd\ne\n",
       {{2, kUnendedQuote, {}}, {3, kNone, {"d"}}, {4, kNone, {"e"}}}},
      {"nothing at all", "", {}},
      {"a lone byte-order mark", "\xEF\xBB\xBF", {}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReadRows(c.text, 1 << 20), c.rows) << c.what;
    EXPECT_EQ(ReadRows(c.text, 1), c.rows) << c.what << ", byte by byte";
    EXPECT_EQ(ReadRows(c.text, 2), c.rows) << c.what << ", two bytes at a time";
  }
}

// A row past the longest allowed is faulted without its cells; the reader skips to the
// next line and goes on, holding no more than the limit.
TEST(CsvReader, ARowTooLongIsFaultedAndTheNextLineReadAgain) {
  const cli::CsvLimits limits{16, 100};
  const std::string text = "short,row\n" + std::string(40, 'x') + ",y\nnext,one\n" +
                           std::string(30, ' ') + "z\n\"open" + std::string(40, 'q') + "\nlast\n";
  const std::vector<Row> expected{{1, kNone, {"short", "row"}},
                                  {2, kTooLong, {}},
                                  {3, kNone, {"next", "one"}},
                                  {4, kTooLong, {}},
                                  {5, kTooLong, {}},
                                  {6, kNone, {"last"}}};
  EXPECT_EQ(ReadRows(text, 1 << 20, limits), expected);
  EXPECT_EQ(ReadRows(text, 3, limits), expected);
}

// A stray quote with plain rows after it: when the row runs past the limit, reading
// goes back to the line after the quote's, so that the rows after it are all read.
TEST(CsvReader, AnUnendedQuoteCostsOneRowWhenTheRowGrowsTooLong) {
  const cli::CsvLimits limits{16, 100};
  std::string text = "a,b\n\"c,d\n";
  std::vector<Row> expected{{1, kNone, {"a", "b"}}, {2, kUnendedQuote, {}}};
  for (std::uint64_t line = 3; line < 20; ++line) {
    text += std::to_string(line) + ",x\n";
    expected.push_back({line, kNone, {std::to_string(line), "x"}});
  }
  EXPECT_EQ(ReadRows(text, 1 << 20, limits), expected);
  EXPECT_EQ(ReadRows(text, 1, limits), expected);
  EXPECT_EQ(ReadRows(text, 5, limits), expected);
}

// Rows of awkward cells (commas, quotes, every line end, blanks, UTF-8) written by
// libcsv's writer read back as they were, with any line end after each row.
TEST(CsvReader, ReadsBackWhatLibcsvWrites) {
  std::mt19937 random(20261224);
  const std::string alphabet[] = {"a", ",", "\"", "\r", "\n", " ", "\t", "\xC3\xA9", "7"};
  const std::string lineEnds[] = {"\n", "\r\n", "\r"};
  std::string text;
  std::vector<std::vector<std::string>> written;
  for (int r = 0; r < 3000; ++r) {
    std::vector<std::string> cells(2 + random() % 5);  // two cells or more: never a blank line
    for (std::string& cell : cells)
      for (std::size_t n = random() % 9; n > 0; --n)
        cell += alphabet[random() % std::size(alphabet)];
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += ',';
      cli::AppendCsvField(text, cells[i]);
    }
    text += lineEnds[random() % std::size(lineEnds)];
    written.push_back(std::move(cells));
  }
  for (std::size_t step : {std::size_t{1} << 20, std::size_t{7}, std::size_t{1}}) {
    std::vector<std::vector<std::string>> read;
    for (const Row& row : ReadRows(text, step)) {
      EXPECT_EQ(row.fault, kNone) << "line " << row.line;
      read.push_back(row.cells);
    }
    EXPECT_EQ(read, written) << "reads of " << step << " bytes";
  }
}

// How CutRows cuts: the blocks' limits, the rows handed before cutting, the read size.
struct Cutting {
  std::size_t blockBytes = 64 * 1024;
  std::uint64_t blockLines = 1024;
  std::size_t leadingRows = 0;
  std::size_t step = 1 << 20;
};

Row Kept(const CsvRow& row) {
  return {row.line, row.fault, std::vector<std::string>(row.cells.begin(), row.cells.end())};
}

// The rows of the text cut into blocks, each block read alone (every other one after
// taking its bytes by swapping), and the rows handed alone between them, in order. Holds
// every block to its limits, but for one row longer than them.
std::vector<Row> CutRows(const std::string& text, const Cutting& cutting,
                         cli::CsvLimits limits = {}) {
  TricklingSource source(text, cutting.step);
  cli::CsvReader reader(source, limits);
  std::vector<Row> rows;
  std::string taken = "what the reader gets back";
  bool swap = false;
  cli::CsvCuts cuts;
  cuts.leadingRows = cutting.leadingRows;
  cuts.blockBytes = cutting.blockBytes;
  cuts.blockLines = cutting.blockLines;
  cuts.onRow = [&](const CsvRow& row) { rows.push_back(Kept(row)); };
  cuts.onBlock = [&](const cli::CsvBlock& block) {
    cli::CsvBlock read = block;
    if (block.bytes && (swap = !swap)) {
      taken.swap(*block.bytes);
      read.text = std::string_view(taken).substr(taken.size() - block.text.size());
    }
    std::size_t count = 0;
    cli::CsvReader::ReadBlock(read, limits, [&](const CsvRow& row) {
      rows.push_back(Kept(row));
      ++count;
    });
    if (count > 1) {
      EXPECT_LE(read.text.size(), cutting.blockBytes + limits.longestRowBytes + 2);
      EXPECT_LE(count, cutting.blockLines);
    }
  };
  reader.CutAll(cuts);
  EXPECT_EQ(reader.BytesRead(), text.size());
  return rows;
}

// Cut into blocks of any size, an input of quotes, every line end, blanks, stray quotes,
// rows too long and a byte-order mark gives, block by block, the rows it gives whole: a
// block never ends inside a quoted cell or between a CR and its LF, and its rows have
// their line numbers.
TEST(CsvReader, BlocksCutFromAnInputReadToTheRowsOfTheWhole) {
  std::mt19937 random(20261224);
  const char alphabet[] = {'a', ',', '"', '\n', '\r', ' ', '7', '"', '\n', ','};
  for (int run = 0; run < 20000; ++run) {
    const bool large = run % 10 == 0;
    const bool huge = run % 100 == 0;  // blocks that take several reads to fill
    std::string text = run % 7 == 0 ? "\xEF\xBB\xBF" : "";
    for (std::size_t n = random() % (huge ? 30000 : large ? 3000 : 60); n > 0; --n)
      text += alphabet[random() % std::size(alphabet)];
    const cli::CsvLimits limits{1 + random() % (large ? 400 : 12), 1 + random() % 5};
    Cutting cutting;
    cutting.blockBytes = huge ? 4000 + random() % 3000 : 1 + random() % (large ? 500 : 10);
    cutting.blockLines = huge ? 1000 : 1 + random() % (large ? 100 : 4);
    cutting.leadingRows = random() % 3;
    cutting.step = 1 + random() % (run % 2 ? 16 : 70000);
    ASSERT_EQ(CutRows(text, cutting, limits), ReadRows(text, 1 << 20, limits))
        << "run " << run << ", blocks of " << cutting.blockBytes << " bytes";
  }
}

// Plain rows go in whole blocks of lines, up to the limits; a row whose line is skipped
// (here a quote out of place on a line of 3 MiB) comes alone, its bytes never held.
TEST(CsvReader, BlocksKeepToTheirLimitsAndHoldNoSkippedLine) {
  std::string text = "h\n";
  std::vector<Row> expected{{1, kNone, {"h"}}};
  for (std::uint64_t line = 2; line < 3000; ++line) {
    if (line == 1500) {
      text += "x\"" + std::string(3 << 20, 'y') + "\n";
      expected.push_back({line, kBadQuoting, {}});
      continue;
    }
    text += std::to_string(line) + ",x\n";
    expected.push_back({line, kNone, {std::to_string(line), "x"}});
  }
  for (const Cutting& cutting :
       {Cutting{}, Cutting{1000, 16, 1, 1 << 20}, Cutting{100, 1000, 0, 7}})
    EXPECT_EQ(CutRows(text, cutting), expected) << cutting.blockBytes << " bytes a block";
}

// Rows of ten bytes ended by CRLF, and blocks whose reads end just after a CR: the LF
// that comes with the next read still ends the same line, not a blank one of its own.
TEST(CsvReader, ABlockNeverEndsBetweenACarriageReturnAndItsLineFeed) {
  std::string text;
  std::vector<Row> expected;
  for (std::uint64_t line = 1; line <= 20000; ++line) {
    text += "abcdefgh\r\n";
    expected.push_back({line, kNone, {"abcdefgh"}});
  }
  for (std::size_t blockBytes : {4609, 9009})
    EXPECT_EQ(CutRows(text, {blockBytes, 1 << 20, 0, 1 << 20}), expected)
        << blockBytes << " bytes a block";
}

// An input that comes in pieces, waiting after each: before each wait, every row whose
// line end has come is handed over, one ended by a CR alone too.
TEST(CsvReader, BeforeWaitingEveryWholeRowIsHandedOver) {
  class PiecesSource : public cli::ByteSource {
   public:
    explicit PiecesSource(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
    std::size_t Read(std::span<char> buffer) override {
      if (next_ == pieces_.size()) return 0;
      const std::string& piece = pieces_[next_++];
      EXPECT_LE(piece.size(), buffer.size());
      std::copy(piece.begin(), piece.end(), buffer.data());
      return piece.size();
    }
    bool WouldWait() const override { return next_ > 0 && next_ < pieces_.size(); }

   private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
  };
  PiecesSource source({"h\n1,", "2\n\"3\n", "4\",5\r", "\n6\r", "7", "\n"});
  cli::CsvReader reader(source);
  std::vector<std::uint64_t> lines;
  std::vector<std::vector<std::uint64_t>> linesAtEachWait;
  cli::CsvCuts cuts;
  cuts.leadingRows = 1;
  cuts.onRow = [&](const CsvRow& row) { lines.push_back(row.line); };
  cuts.onBlock = [&](const cli::CsvBlock& block) {
    cli::CsvReader::ReadBlock(block, {}, [&](const CsvRow& row) { lines.push_back(row.line); });
  };
  cuts.onWait = [&] { linesAtEachWait.push_back(lines); };
  reader.CutAll(cuts);
  EXPECT_EQ(linesAtEachWait, (std::vector<std::vector<std::uint64_t>>{
                                 {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 5}, {1, 2, 3, 5}}));
  EXPECT_EQ(lines, (std::vector<std::uint64_t>{1, 2, 3, 5, 6}));
}

TEST(CsvReader, CellsBeyondTheMostKeptAreCountedNotKept) {
  TricklingSource source("a,b,c,d,e\nf\n", 100);
  cli::CsvReader reader(source, {1 << 20, 3});
  std::vector<std::pair<std::size_t, std::size_t>> counts;
  std::vector<CsvRow::Fault> faults;
  reader.ReadAll([&](const CsvRow& row) {
    counts.emplace_back(row.cellCount, row.cells.size());
    faults.push_back(row.fault);
  });
  EXPECT_EQ(counts, (std::vector<std::pair<std::size_t, std::size_t>>{{5, 3}, {1, 1}}));
  EXPECT_EQ(faults, (std::vector<CsvRow::Fault>{CsvRow::Fault::kTooManyCells, kNone}));
}

}  // namespace
