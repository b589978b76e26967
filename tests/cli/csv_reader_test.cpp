#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
       {{1, kNone, {"a", "b"}}, {5, kNone, {"c"}}, {5, kNone, {"d"}}}},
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
      {"a quote still open at the end", "a\n\"b,c\nd", {{1, kNone, {"a"}}, {2, kBadQuoting, {}}}},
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
