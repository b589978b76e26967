#include "panels/parameter_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/regions.h"
#include "screen_checks.h"
#include "support/scripted_keyboard.h"
#include "support/worked_example_screen.h"

namespace {

/// A row of the panel as drawn, before any value: the worked-example screen's row with
/// its value fields (columns 34-42, and 72-78 on rows 1 to 3) blank.
std::string Label(int row) {
  std::string text = FullRow(WorkedExampleRow(row));
  text.replace(33, 9, 9, ' ');
  if (row <= 3) text.replace(71, 7, 7, ' ');
  return text;
}

class ParameterPanelTest : public testing::Test {
 protected:
  ScriptedKeyboard keyboard;
  Console console{keyboard};
  const ScreenModel& screen = console.Screen();
};

TEST_F(ParameterPanelTest, LabelsAreLightCyanOnBlueWithEveryFieldBlank) {
  // Whatever the panel showed before is cleared.
  SelectParameterPanel(console);
  for (int i = 0; i < 6; ++i) console.WriteText(std::string(80, '#'));
  SelectPromptRow(console);

  DrawParameterPanel(console);

  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(screen.RowText(row), Label(row)) << "row " << row;
    EXPECT_TRUE(ColouredAs(screen, row, 1, 80, colour::kLightCyan, colour::kBlue));
  }
  // The last label has no line end, so the region has not scrolled.
  EXPECT_EQ(screen.CurrentRegion(), (Region{1, 1, 80, 6}));
  EXPECT_EQ(screen.Cursor(), (Position{34, 6}));
}

TEST_F(ParameterPanelTest, ValuesAreRightAlignedInTheirFieldsInLightGreen) {
  struct Case {
    InputField field;
    double value;
    const char* shown;
    int row, first;  // where the text starts
  } cases[] = {
      {InputField::D1, 12.5, "   12.500", 1, 34},
      {InputField::D2, 0.001, "    0.001", 2, 34},
      {InputField::D3, 1000, " 1000.000", 3, 34},
      {InputField::H1, 150, "    150.0", 4, 34},
      {InputField::H2, -20, "    -20.0", 5, 34},
      {InputField::Frequency, 145.5, "   145.50", 6, 34},
      {InputField::TxGain, 1, "    1.0", 1, 72},
      {InputField::RxGain, 0.1, "    0.1", 2, 72},
      {InputField::Power, 100, " 100.00", 3, 72},
      // Wider than the field: written in full, running on to the right.
      {InputField::D1, 123456.5, "123456.500", 1, 34},
  };
  for (const Case& c : cases) {
    DrawParameterPanel(console);
    WriteParameterField(console, c.field, c.value);
    const std::string label = Label(c.row);
    const int last = c.first + static_cast<int>(std::string_view(c.shown).size()) - 1;
    const std::string expected =
        label.substr(0, c.first - 1) + c.shown + label.substr(static_cast<std::size_t>(last));
    EXPECT_EQ(screen.RowText(c.row), expected) << c.value;
    EXPECT_TRUE(ColouredAs(screen, c.row, c.first, last, colour::kLightGreen, colour::kBlue));
    EXPECT_EQ(screen.CurrentRegion(), (Region{1, 1, 80, 6}));
    EXPECT_EQ(screen.Cursor(), (Position{last + 1, c.row})) << c.value;
  }
}

TEST_F(ParameterPanelTest, ANewValueCoversTheOldOneWithItsLeadingBlanks) {
  DrawParameterPanel(console);
  WriteParameterField(console, InputField::H1, 123456.0);
  WriteParameterField(console, InputField::H1, 5);
  EXPECT_EQ(Columns(screen, 4, 34, 42), "      5.0");
}

TEST_F(ParameterPanelTest, AValuePastTheLastColumnWrapsToTheNextRow) {
  DrawParameterPanel(console);
  WriteParameterField(console, InputField::Power, 1e9);  // 1000000000.00, 13 characters
  EXPECT_EQ(Columns(screen, 3, 72, 80), "100000000");
  EXPECT_EQ(Columns(screen, 4, 1, 5), "0.00H");  // over the start of the next label
  EXPECT_EQ(screen.Cursor(), (Position{5, 4}));
}

}  // namespace
