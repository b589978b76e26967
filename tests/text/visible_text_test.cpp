// Outside text in messages: nothing in it may reach the terminal as a control.
#include "text/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, PlainTextIsUnchanged) {
  EXPECT_EQ(text::VisibleText("xterm-256color"), "xterm-256color");
  EXPECT_EQ(text::VisibleText(""), "");
}

TEST(VisibleText, ControlsAndBytesBeyondAsciiBecomeVisibleEscapes) {
  EXPECT_EQ(text::VisibleText("xterm\x1b[7mINJECTED"), "xterm\\x1b[7mINJECTED");
  EXPECT_EQ(text::VisibleText("a\tb\nc\x7f"), "a\\x09b\\x0ac\\x7f");
  EXPECT_EQ(text::VisibleText("\xc2\x9b"
                              "2J"),
            "\\xc2\\x9b2J")
      << "an 8-bit CSI in UTF-8";
  EXPECT_EQ(text::VisibleText(std::string_view("a\0b", 3)), "a\\x00b");
}

TEST(VisibleText, ABackslashIsDoubledSoThatAnEscapeReadsOneWay) {
  EXPECT_EQ(text::VisibleText("a\\x1b"), "a\\\\x1b");
}

}  // namespace
