#include "help/introduction.h"

#include "help/help_screen.h"
#include "help/help_texts.h"

// The screens nest: each one that accepts M runs the next, and returns when it returns.
void INTRODUCTION(CalculatorState& state, Console& console) {
  RunHelpScreen(kIntroductionScreen, NOTES1, state, console);
}

void NOTES1(CalculatorState& state, Console& console) {
  RunHelpScreen(kNotes1Screen, NOTES2, state, console);
}

void NOTES2(CalculatorState& state, Console& console) {
  RunHelpScreen(kNotes2Screen, NOTES3, state, console);
}

void NOTES3(CalculatorState& state, Console& console) {
  RunHelpScreen(kNotes3Screen, nullptr, state, console);
}
