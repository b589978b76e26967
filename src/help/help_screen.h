#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

/// What the user chose on a help screen.
enum class HelpChoice {
  EnterData,   ///< E: go on to enter the nine values
  BeginAgain,  ///< B: show the introduction again
  Quit,        ///< Q: leave the calculator
};

/// The lines written into one region of a help screen, top row first. A blank row is an
/// empty line; rows below the last line stay as the region's clear left them.
struct RegionText {
  void (*select)(Console&);  ///< selects and clears the region (SelectNotesText ...)
  std::span<const std::string_view> lines;
};

/// One help screen: its regions with their lines, its choice line on row 25 and the
/// keys that it accepts (upper case).
struct HelpScreen {
  std::span<const RegionText> regions;
  std::string_view choiceLine;
  std::string_view keys;
};

/// Draws the screen and reads keys until one of its keys is pressed. M runs `next` and
/// gives what the user chose there; E, B and Q give their choice.
HelpChoice RunHelpScreen(const HelpScreen& screen, HelpChoice (*next)(Console&), Console& console);
