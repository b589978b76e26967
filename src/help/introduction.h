#pragma once

#include "console/console.h"
#include "help/help_screen.h"

/// The introduction and the three notes screens. Each draws its screen and waits for one
/// of its keys: M shows the next screen, and the choice made there is returned; E, B (on
/// the last notes screen) and Q return their choice.
HelpChoice INTRODUCTION(Console& console);
HelpChoice NOTES1(Console& console);
HelpChoice NOTES2(Console& console);
HelpChoice NOTES3(Console& console);
