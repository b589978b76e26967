#pragma once

#include "help/help_screen.h"

// The fixed texts of the introduction and the three notes screens.

/// Banner (W6), title (W2) and five paragraphs (W5); keys E, M, Q.
extern const HelpScreen kIntroductionScreen;
/// Notes on the geometry and the loss budget (W1); keys E, M, Q.
extern const HelpScreen kNotes1Screen;
/// Notes on assumptions, distances and the matched receiver (W1); keys E, M, Q.
extern const HelpScreen kNotes2Screen;
/// Notes on unknown gains, grazing paths and low angles (W1); keys B, E, Q.
extern const HelpScreen kNotes3Screen;
