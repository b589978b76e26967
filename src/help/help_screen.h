#pragma once

#include <span>
#include <string_view>

#include "app/calculator_state.h"
#include "console/console.h"

/// The lines written into one region of a help screen, top row first. A blank row is an
/// empty line; rows below the last line stay as the region's clear left them.
struct RegionText {
  void (*select)(Console&);  ///< the region procedure (W1, W2, ...), which clears it
  std::span<const std::string_view> lines;
};

/// One help screen: its regions with their lines, its choice line on row 25 and the
/// keys that it accepts (upper case).
struct HelpScreen {
  std::span<const RegionText> regions;
  std::string_view choiceLine;
  std::string_view keys;
};

/// Draws the screen, then reads keys until one of its keys is pressed and leaves it in
/// CHOICE. M runs `next`; Q ends the program through QUITPROGRAM; E and B return.
void RunHelpScreen(const HelpScreen& screen, void (*next)(CalculatorState&, Console&),
                   CalculatorState& state, Console& console);
