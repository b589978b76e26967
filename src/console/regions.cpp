#include "console/regions.h"

namespace {

// Region, text colour, background, clear: both colours are set before the clear.
void Cleared(Console& console, int top, int bottom, int text, int background) {
  console.SelectRegion(1, top, 80, bottom);
  console.SetTextColour(text);
  console.SetBackground(background);
  console.ClearRegion();
}

}  // namespace

void SelectNotesText(Console& console) {
  Cleared(console, 1, 24, colour::kLightCyan, colour::kBlack);
}
void SelectIntroductionHeading(Console& console) {
  Cleared(console, 2, 4, colour::kLightGreen, colour::kBlack);
}
void SelectIntroductionText(Console& console) {
  Cleared(console, 5, 24, colour::kLightCyan, colour::kBlack);
}
void SelectIntroductionBanner(Console& console) {
  Cleared(console, 1, 1, colour::kWhite, colour::kRed);
}
void SelectFirstHintRow(Console& console) {
  Cleared(console, 23, 23, colour::kLightGray, colour::kBlue);
}
void SelectSecondHintRow(Console& console) {
  Cleared(console, 24, 24, colour::kLightGray, colour::kBlue);
}
void SelectPromptRow(Console& console) {
  Cleared(console, 25, 25, colour::kLightGreen, colour::kRed);
}

// The two panels keep their content when selected.
void SelectParameterPanel(Console& console) {
  console.SelectRegion(1, 1, 80, 6);
  console.SetBackground(colour::kBlue);
  console.SetTextColour(colour::kLightGreen);
}

void SelectResultsPanel(Console& console) {
  console.SelectRegion(1, 7, 80, 22);
  console.SetTextColour(colour::kLightGray);
  console.SetBackground(colour::kBlack);
}

void LeaveBlankScreen(Console& console) {
  console.SelectRegion(1, 1, 80, 25);
  console.SetBackground(colour::kBlack);
  console.SetTextColour(colour::kLightGray);
  console.ClearRegion();
}
