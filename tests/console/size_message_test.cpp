// The message of a window too small for the screen: whole words on every row, down to a
// window of 20 columns.
#include "console/size_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += (text.empty() ? "" : " ") + row;
  return text;
}

TEST(SizeMessage, NamesBothSizes) {
  EXPECT_EQ(Joined(SizeMessageRows(60, 20)),
            "KALPORE2 needs a terminal of at least 80 x 25; this one is 60 x 20.");
}

// Each row, read as words, is the next words of the message: no word is cut between rows,
// and no row is wider than the window.
TEST(SizeMessage, BreaksAtBlanksOnEveryWidthFrom20Columns) {
  for (int columns = 20; columns < 80; ++columns) {
    const std::vector<std::string> rows = SizeMessageRows(columns, 24);
    const std::vector<std::string> message = Words(Joined(rows));
    std::vector<std::string> fromRows;
    for (const std::string& row : rows) {
      EXPECT_LE(row.size(), static_cast<std::size_t>(columns)) << columns << ": " << row;
      EXPECT_FALSE(row.empty() || row.front() == ' ' || row.back() == ' ')
          << columns << ": [" << row << "]";
      for (const std::string& word : Words(row)) fromRows.push_back(word);
    }
    EXPECT_EQ(fromRows, Words("KALPORE2 needs a terminal of at least 80 x 25; this one is " +
                              std::to_string(columns) + " x 24."))
        << columns;
    EXPECT_EQ(fromRows, message);
  }
}

TEST(SizeMessage, FillsEachRowAsFarAsTheNextWordAllows) {
  EXPECT_EQ(SizeMessageRows(60, 20),
            (std::vector<std::string>{"KALPORE2 needs a terminal of at least 80 x 25; this one is",
                                      "60 x 20."}));
  EXPECT_EQ(SizeMessageRows(20, 10),
            (std::vector<std::string>{"KALPORE2 needs a", "terminal of at least",
                                      "80 x 25; this one is", "20 x 10."}));
}

TEST(SizeMessage, NoMoreRowsThanTheWindowHas) {
  EXPECT_EQ(SizeMessageRows(20, 2),
            (std::vector<std::string>{"KALPORE2 needs a", "terminal of at least"}));
}

TEST(BreakAtBlanks, CutsOnlyAWordWiderThanARow) {
  EXPECT_EQ(BreakAtBlanks("ab abcdefg c", 3),
            (std::vector<std::string>{"ab", "abc", "def", "g c"}));
  EXPECT_EQ(BreakAtBlanks("a  b", 10), (std::vector<std::string>{"a b"}));
  EXPECT_TRUE(BreakAtBlanks("abc", 0).empty());
}

}  // namespace
