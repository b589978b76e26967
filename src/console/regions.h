#pragma once

#include "console/console.h"

// The fixed regions of the screen. Each procedure selects its rectangle and sets its
// colours; all but W3 and W4 clear the region, so that it shows its own background.
// Every region spans the full width.

void W1(Console& console);   ///< rows 1-24, light cyan on black: notes screens
void W2(Console& console);   ///< rows 2-4, light green on black: introduction heading
void W3(Console& console);   ///< rows 1-6, light green on blue, kept: parameter panel
void W4(Console& console);   ///< rows 7-22, light grey on black, kept: results panel
void W5(Console& console);   ///< rows 5-24, light cyan on black: introduction text
void W6(Console& console);   ///< row 1, white on red: introduction banner
void W23(Console& console);  ///< row 23, light grey on blue: first hint or key help line
void W24(Console& console);  ///< row 24, light grey on blue: second hint or key help line
void W25(Console& console);  ///< row 25, light green on red: prompt or choice line

/// Leaves a blank light-grey-on-black screen with the cursor at the top-left: the
/// screen the calculator leaves behind when the user quits.
void QUITPROGRAM(Console& console);

/// Colour numbers, as the console counts them.
namespace colour {
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}  // namespace colour
