#pragma once

#include "console/console.h"
#include "help/help_screen.h"

/// The introduction and the three notes screens. Each draws its screen and waits for one
/// of its keys: M shows the next screen, and the choice made there is returned; E, B (on
/// the last notes screen) and Q return their choice.
HelpChoice ShowIntroduction(Console& console);
HelpChoice ShowNotes1(Console& console);
HelpChoice ShowNotes2(Console& console);
HelpChoice ShowNotes3(Console& console);
