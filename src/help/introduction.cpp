#include "help/introduction.h"

#include "help/help_texts.h"

// The screens nest: each one that accepts M shows the next, and returns its choice.
HelpChoice ShowIntroduction(Console& console) {
  return RunHelpScreen(kIntroductionScreen, ShowNotes1, console);
}

HelpChoice ShowNotes1(Console& console) {
  return RunHelpScreen(kNotes1Screen, ShowNotes2, console);
}

HelpChoice ShowNotes2(Console& console) {
  return RunHelpScreen(kNotes2Screen, ShowNotes3, console);
}

HelpChoice ShowNotes3(Console& console) {
  return RunHelpScreen(kNotes3Screen, nullptr, console);
}
