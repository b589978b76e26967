#include "panels/number_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scripted_keyboard.h"

namespace {

// The stream: every read takes one run from the typed lines and leaves the rest.
class ReadNumberTest : public testing::Test {
 protected:
  ScriptedKeyboard keyboard;
  Console console{keyboard};
};

TEST_F(ReadNumberTest, TwoNumbersOnOneLineAreTwoReadsWithoutWaiting) {
  keyboard.Line("  12   15 ");
  EXPECT_EQ(ReadNumber(console), 12);
  EXPECT_EQ(ReadNumber(console), 15);
  EXPECT_TRUE(keyboard.Finished());
  // Only the blanks and the line end are left: the next read waits for a new line.
  EXPECT_THROW(ReadNumber(console), ScriptEnded);
}

TEST_F(ReadNumberTest, AFailedRunIsTakenAndWhatFollowsItIsReadNext) {
  keyboard.Line("abc 7 12km").Line("3");
  EXPECT_EQ(ReadNumber(console), std::nullopt);
  EXPECT_EQ(ReadNumber(console), 7);
  EXPECT_EQ(ReadNumber(console), std::nullopt);
  EXPECT_EQ(ReadNumber(console), 3);
}

TEST_F(ReadNumberTest, EmptyLinesArePassedOver) {
  keyboard.Line("").Line("   ").Line("4.5");
  EXPECT_EQ(ReadNumber(console), 4.5);
  EXPECT_TRUE(keyboard.Finished());
}

TEST_F(ReadNumberTest, ANumberAtTheEndOfALineNeedsNoFurtherLine) {
  keyboard.Line("8");
  EXPECT_EQ(ReadNumber(console), 8);
  EXPECT_EQ(keyboard.Waits(), 2);  // the digit and Enter
}

}  // namespace
