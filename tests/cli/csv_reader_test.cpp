#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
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
