#pragma once

#include "console/console.h"

// The fixed regions of the screen, named by their role. Each procedure selects its
// rectangle and sets its colours; all but the two panels clear the region, so that it
// shows its own background. Every region spans the full width.

void SelectIntroductionBanner(Console& console);   ///< row 1, white on red
void SelectIntroductionHeading(Console& console);  ///< rows 2-4, light green on black
void SelectIntroductionText(Console& console);     ///< rows 5-24, light cyan on black
void SelectNotesText(Console& console);            ///< rows 1-24, light cyan on black
void SelectParameterPanel(Console& console);       ///< rows 1-6, light green on blue, kept
void SelectResultsPanel(Console& console);         ///< rows 7-22, light grey on black, kept
/// Row 23, light grey on blue: a prompt's first hint, or the first key help line.
void SelectFirstHintRow(Console& console);
/// Row 24, light grey on blue: a prompt's second hint, or the second key help line.
void SelectSecondHintRow(Console& console);
/// Row 25, light green on red: a prompt, or a screen's choice line.
void SelectPromptRow(Console& console);

/// Leaves a blank light-grey-on-black screen with the cursor at the top-left: the
/// screen the calculator leaves behind when the user quits.
void LeaveBlankScreen(Console& console);

/// Colour numbers, as the console counts them.
namespace colour {
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}  // namespace colour
