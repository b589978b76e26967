#pragma once

#include "help/help_screen.h"

// The fixed texts of the introduction and the three notes screens.

/// Banner, title and five paragraphs of text; keys E, M, Q.
extern const HelpScreen kIntroductionScreen;
/// Notes on the geometry and the loss budget; keys E, M, Q.
extern const HelpScreen kNotes1Screen;
/// Notes on assumptions, distances and the matched receiver; keys E, M, Q.
extern const HelpScreen kNotes2Screen;
/// Notes on unknown gains, grazing paths and low angles; keys B, E, Q.
extern const HelpScreen kNotes3Screen;
