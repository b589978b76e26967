#include "help/introduction.h"

#include "help/help_texts.h"

// The screens nest: each one that accepts M shows the next, and returns its choice.
HelpChoice INTRODUCTION(Console& console) {
  return RunHelpScreen(kIntroductionScreen, NOTES1, console);
}

HelpChoice NOTES1(Console& console) {
  return RunHelpScreen(kNotes1Screen, NOTES2, console);
}

HelpChoice NOTES2(Console& console) {
  return RunHelpScreen(kNotes2Screen, NOTES3, console);
}

HelpChoice NOTES3(Console& console) {
  return RunHelpScreen(kNotes3Screen, nullptr, console);
}
