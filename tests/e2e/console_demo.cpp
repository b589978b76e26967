// console_demo: the console and its regions on a real terminal, for the end-to-end tests.
//
// It starts on the panel screen (W3, W4, W23, W24, W25); I shows the introduction screen
// (W6, W2, W5, W25), N the notes screen (W1, W25), P the panel screen again. Each region
// names itself in its first row. Every other key is logged in W4, one row each, by the
// codes Read key gave for it: "Key: [97]" for a, "Key: [0 72]" for Up. L reads a line at
// a prompt in W25 and logs it as "Line: [text]". Q quits through LeaveBlankScreen; Ctrl-C
// breaks. The entry point has the calculator's shape, so the same ways out are proven.
#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "console/regions.h"
#include "console/terminal_program.h"

namespace {

constexpr const char* kDemoChoices =
    "I(ntro) N(otes) P(anel) L(ine) Q(uit); other keys show their codes";

// The key log in W4, below the region's own name: the row of W4 for the next entry.
class KeyLog {
 public:
  void Restart() { row_ = 2; }
  void Add(Console& console, const std::string& entry) {
    SelectResultsPanel(console);
    console.PositionCursor(1, row_);
    console.WriteText(entry);
    console.LineEnd();  // at W4's last row this scrolls the log
    if (row_ < kLogRows) ++row_;
  }

 private:
  static constexpr int kLogRows = 16;
  int row_ = 2;
};

void Choices(Console& console) {
  SelectPromptRow(console);
  console.WriteText(kDemoChoices);
}

void PanelScreen(Console& console) {
  SelectParameterPanel(console);
  console.ClearRegion();
  console.WriteText("W3 parameter panel");
  SelectResultsPanel(console);
  console.ClearRegion();
  console.WriteText("W4 results panel");
  SelectFirstHintRow(console);
  console.WriteText("W23 first hint line");
  SelectSecondHintRow(console);
  console.WriteText("W24 second hint line");
  Choices(console);
}

void IntroductionScreen(Console& console) {
  SelectIntroductionBanner(console);
  console.WriteText("W6 title line");
  SelectIntroductionHeading(console);
  console.WriteText("W2 heading");
  SelectIntroductionText(console);
  console.WriteText("W5 introduction text");
  Choices(console);
}

void NotesScreen(Console& console) {
  SelectNotesText(console);
  console.WriteText("W1 notes");
  Choices(console);
}

std::string Code(char c) {
  return std::to_string(static_cast<unsigned char>(c));
}

int RunDemo(Console& console) {
  KeyLog log;
  PanelScreen(console);
  log.Restart();
  log.Add(console, "Ready.");
  for (;;) {
    const char key = console.ReadKey();
    switch (UpperCase(key)) {
      case 'I':
        IntroductionScreen(console);
        log.Restart();
        continue;
      case 'N':
        NotesScreen(console);
        log.Restart();
        continue;
      case 'P':
        PanelScreen(console);
        log.Restart();
        continue;
      case 'Q':
        LeaveBlankScreen(console);
        return kExitQuit;
      case 'L': {
        SelectPromptRow(console);
        console.WriteText("Type a line: ");
        const std::string line = console.ReadLine();
        Choices(console);
        log.Add(console, "Line: [" + line + "]");
        continue;
      }
      default:
        break;
    }
    std::string codes = Code(key);
    // The scan code follows at once. By append: a literal + a temporary string sets off
    // g++ 12's false -Wrestrict.
    if (key == 0) codes.append(" ").append(Code(console.ReadKey()));
    log.Add(console, "Key: [" + codes + "]");
  }
}

}  // namespace

int main() {
  return RunOnTerminal(RunDemo);
}
